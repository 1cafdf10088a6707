// StoryEvent: the actions a story scene binds to its end event. The intro leads on to the gameplay
// scene through the loading scene; a cut scene returns to the gameplay scene below it.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace zoomix {

class StoryEvent : public Component {
 public:
  // Stops the music, stores `index` as the next scene and loads the loading scene.
  void LoadSceneAsync(std::int32_t index);
  // Zone 1, 2 or 3: leaves cut scene 4, 5 or 6 for the gameplay scene below; other zones: nothing.
  void LoadGameplayFromAddictiveScene(std::int32_t zoneIndex);
};

}  // namespace zoomix
