// TutorialManager: the six-lesson tutorial. Until its lessons are built the first part counts as
// done when the scene starts (record and preferences), so the floor delivers, pays and lets animals
// be carried from the first play; TutorialSpawnAnimal then hands straight back to the delivery.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class TutorialManager : public Component, public Singleton<TutorialManager> {
 public:
  void Awake() override;
  void OnDestroy() override { ReleaseInstance(); }

  // The scripted first delivery of a zone; restartDelivery starts the zone's delivery loop.
  void TutorialSpawnAnimal(const std::function<void()>& restartDelivery);
};

}  // namespace zoomix
