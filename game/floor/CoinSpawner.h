// CoinSpawner: the coins and trees of the zoo floor, reached through Instance(). For now only the
// object itself; the coins, the trees and their taps come with the zoo floor. The timed double
// production's switch is the player manager's (doubleCoinProduction).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class CoinSpawner : public Component, public Singleton<CoinSpawner> {
 public:
  void Awake() override { ClaimInstance(); }
  void OnDestroy() override { ReleaseInstance(); }
};

}  // namespace zoomix
