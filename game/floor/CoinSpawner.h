// CoinSpawner: pays the floor's gold and shows it. Every payment (an animal's cycle, a tap, a ripe
// tree) goes to the purse at once, counted twice while the timed double production runs, and a
// coin label with the amount rises and fades at the spot when the spot's world is on screen. The
// labels come from a pool that only grows. Reached through Instance().
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class CoinText;
class Transform;

class CoinSpawner : public Component, public Singleton<CoinSpawner> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { ReleaseInstance(); }

  float showingCoinDuration = 0.525f;
  float standDuration = 0.125f;
  float standTimeScale = 0.3f;
  static constexpr int kInitialLabels = 300;
  Transform* coinTextsContainer = nullptr;
  std::vector<CoinText*> coinTextsPool;

  // Pays `amount` (doubled while double production runs), shows the label when worldIdx is on
  // screen, then calls onCoinSpawned.
  void SpawnCoin(std::int32_t worldIdx, Vector2 pos, float amount, std::function<void()> onCoinSpawned);
  // Gold paid through the floor since the scene started (the autoplay reports it).
  double totalPaid() const { return totalPaid_; }

 private:
  CoinText* TakeLabel();
  void ShowLabel(Vector2 pos, float amount);

  double totalPaid_ = 0.0;
};

}  // namespace zoomix
