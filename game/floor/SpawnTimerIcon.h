// SpawnTimerIcon: the time to a zone's next delivery, drawn over the floor: a clock icon with a bar
// that empties as the next attempt approaches. It stands still while the zone's world is full. Only
// the icon of the zone on screen is shown.
#pragma once
#include "engine/core/Component.h"

namespace zoomix {

class GameObject;
class SpriteRenderer;
class Transform;

class SpawnTimerIcon : public Component {
 public:
  GameObject* display = nullptr;
  SpriteRenderer* fillImage = nullptr;
  float fillAmount = 1.0f;

  void UpdateTimer(float time, float totalTime);
  void ChangeTimerDisplayStatus(bool value);
  // True while the icon is on screen (the zone on screen, its display switched on).
  bool Shown() const;

  static SpawnTimerIcon* Create(Transform* parent, int layer);

 private:
  float fullWidth_ = 1.0f;
};

}  // namespace zoomix
