// CoinSpawner: the coins and trees of the zoo floor, reached through Instance(). For now only the
// timed double production's flag that the coins-per-second label reads; the coins, the trees and
// their taps come with the zoo floor.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class CoinSpawner : public Component, public Singleton<CoinSpawner> {
 public:
  void Awake() override { ClaimInstance(); }
  void OnDestroy() override { ReleaseInstance(); }

  bool doubleCoinProduction = false;
};

}  // namespace zoomix
