#include "game/floor/JailManager.h"

#include <string>

#include "engine/core/Log.h"

namespace zoomix {

void JailManager::Awake() { ClaimInstance(); }

void JailManager::OnDestroy() { ReleaseInstance(); }

void JailManager::SetJailLevelOfAllJails(std::int32_t zoneIndex) {
  Log::Info("Jails of zone " + std::to_string(zoneIndex) + " take the new jail level");
}

}  // namespace zoomix
