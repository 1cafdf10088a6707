/*
 * Adds each payment to the player's gold and shows it on a pooled label. SpawnCoin settles the
 * money before the label and the callback, so the callback runs with the purse already changed;
 * TakeLabel reuses an inactive label or makes one more.
 */
#include "game/floor/CoinSpawner.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/CoinText.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void CoinSpawner::Awake() { ClaimInstance(); }

namespace {
// The labels draw on a canvas of their own, under the main screen's.
constexpr int kLabelCanvasOrder = 4;
Transform* MakeContainer(Transform& parent) {
  GameObject* go = GameObject::Create("CoinTexts", &parent);
  go->AddComponent<Canvas>()->SetSortingOrder(kLabelCanvasOrder);
  return &go->transform();
}
}  // namespace

void CoinSpawner::Start() {
  if (!coinTextsContainer) coinTextsContainer = MakeContainer(transform());
  for (int i = static_cast<int>(coinTextsPool.size()); i < kInitialLabels; ++i) {
    coinTextsPool.push_back(CoinText::Create(coinTextsContainer));
  }
}

// An amount of 5 under double production adds 10 to the gold and to totalPaid_, and the label is
// given the same 10. A payment in another world skips only the label.
void CoinSpawner::SpawnCoin(std::int32_t worldIdx, Vector2 pos, float amount, std::function<void()> onCoinSpawned) {
  PlayerManager* player = PlayerManager::Instance();
  // The timed double production's switch belongs to the player manager.
  if (player && player->doubleCoinProduction()) amount *= 2.0f;
  if (player) player->SetGold(player->Gold() + amount);
  totalPaid_ += amount;
  const ZoneManager* zones = ZoneManager::Instance();
  if (zones && worldIdx == zones->GetCurrentWorldIndex()) ShowLabel(pos, amount);
  if (onCoinSpawned) onCoinSpawned();
}

CoinText* CoinSpawner::TakeLabel() {
  for (CoinText* label : coinTextsPool) {
    if (label && !label->gameObject().activeSelf()) return label;
  }
  if (!coinTextsContainer) coinTextsContainer = MakeContainer(transform());
  coinTextsPool.push_back(CoinText::Create(coinTextsContainer));
  return coinTextsPool.back();
}

void CoinSpawner::ShowLabel(Vector2 pos, float amount) {
  CoinText* label = TakeLabel();
  if (!label) return;
  // With the default values the three times are 0.525 - 0.125 - 0.1 = 0.3, 0.525 * 0.3 = 0.1575
  // and 0.525 * 0.7 = 0.3675 seconds.
  label->Show(pos, amount, showingCoinDuration - standDuration - 0.1f, showingCoinDuration * standTimeScale,
              showingCoinDuration * (1.0f - standTimeScale));
}

}  // namespace zoomix
