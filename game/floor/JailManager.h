// JailManager: the jails of the gameplay scene, reached through Instance(). For now only the call
// that a jail-quality upgrade makes (SetJailLevelOfAllJails), written to the game log; the jails
// come with the zoo floor. The jails take their levels again whenever a zone's levels may have
// changed (the player manager's OnZoneLevelsChanged).
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "game/state/PlayerManagerLinks.h"

namespace zoomix {

class JailManager : public Component, public Singleton<JailManager> {
 public:
  void Awake() override;
  void OnDestroy() override;

  void SetJailLevelOfAllJails(std::int32_t zoneIndex);

 private:
  PlayerManagerLinks player_;
};

}  // namespace zoomix
