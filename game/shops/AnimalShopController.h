// AnimalShopController: the animal shop of the gameplay scene, reached through Instance(). For now
// only the world-full popup that a refused animal purchase opens (TogglePopupPanel), written to the
// game log; the shop itself comes with the shops. The popup opens on the player manager's
// OnWorldFull.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/state/PlayerManagerLinks.h"

namespace zoomix {

class AnimalShopController : public Component, public Singleton<AnimalShopController> {
 public:
  void Awake() override;
  void OnDestroy() override;

  void TogglePopupPanel(bool isOn, std::int32_t worldIdx);
  bool popupShown() const { return popupShown_; }
  std::int32_t popupWorldIndex() const { return popupWorldIndex_; }

 private:
  PlayerManagerLinks player_;
  bool popupShown_ = false;
  std::int32_t popupWorldIndex_ = -1;
};

}  // namespace zoomix
