// WorldIcon and ZoneIcon: the buttons of the main screen's map. A world icon stands for one world
// of the zone on show; a zone icon for one zone. The selected world icon is drawn in full white and
// keeps pulsing (a scale punch that starts again when the last one ends); the others are drawn at
// alpha 140 of 255. A world icon also wears the "full" badge while its world holds as many animals
// as it may. A zone icon pulses the same way while `anim` is set (nothing sets it today).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Button;
class GameObject;
class Image;

class MapIcon : public Component {
 public:
  void Update() override;

  // Punch of the pulse (scene values).
  float scaleDelta = 0.12f;
  float duration = 0.6f;
  std::int32_t virato = 4;
  float elastic = 0.5f;

  Image* iconImage = nullptr;
  Button* button = nullptr;
  bool anim = false;
  bool loop = true;  // ready for the next punch

  void SetPicture(SpritePtr sprite);

 protected:
  virtual void UpdateBadge() {}
};

class WorldIcon : public MapIcon {
 public:
  std::int32_t worldIndex = 0;
  GameObject* full = nullptr;  // the population-full badge

  void SelectedIcon(bool selected);
  void StartAnimation();
  void StopAnimation();
  bool selected() const { return selected_; }

 protected:
  void UpdateBadge() override;

 private:
  bool selected_ = false;
  bool badgeChecked_ = false;  // what the badge was drawn from
  std::uint64_t badgeStamp_ = 0;
  std::int64_t badgeLimit_ = 0;
  std::int32_t badgeWorld_ = 0;
};

class ZoneIcon : public MapIcon {
 public:
  std::int32_t zoneIndex = 0;
};

}  // namespace zoomix
