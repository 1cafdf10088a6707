#include "game/floor/JailManager.h"

#include <string>

#include "engine/core/Log.h"

namespace zoomix {

void JailManager::Awake() {
  if (!ClaimInstance()) return;
  player_.LinkWhenReady(*this, [this](PlayerManager&) {
    player_.Listen(&PlayerManager::OnZoneLevelsChanged, [this](std::int32_t zone) { SetJailLevelOfAllJails(zone); });
  });
}

void JailManager::OnDestroy() {
  if (Instance() != this) return;
  player_.Clear();
  ReleaseInstance();
}

void JailManager::SetJailLevelOfAllJails(std::int32_t zoneIndex) {
  Log::Info("Jails of zone " + std::to_string(zoneIndex) + " take the new jail level");
}

}  // namespace zoomix
