// KeeperManager: the offline earnings of the gameplay scene, reached through Instance(). For now
// CalculateAndDisplayMoneyInfo only writes to the game log that it was asked; the computation, the
// popup and the bookkeeping of the time the player left come with the offline earnings.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class KeeperManager : public Component, public Singleton<KeeperManager> {
 public:
  void Awake() override;
  void OnDestroy() override;

  // Computes and pays (or offers) the coins of an absence: `time` seconds, or since the last
  // login when 0.
  void CalculateAndDisplayMoneyInfo(std::int64_t time);
};

}  // namespace zoomix
