#include "game/state/KeeperManager.h"

#include <string>

#include "engine/core/Log.h"

namespace zoomix {

void KeeperManager::Awake() { ClaimInstance(); }

void KeeperManager::OnDestroy() { ReleaseInstance(); }

void KeeperManager::CalculateAndDisplayMoneyInfo(std::int64_t time) {
  Log::Info("Keeper: offline earnings asked for " + (time == 0 ? std::string("the time away") : std::to_string(time) + " s"));
}

}  // namespace zoomix
