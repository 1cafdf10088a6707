/*
 * Decides when the animal shop's new-item mark lights, from two sources. OneAnimalWatch checks the
 * gold each frame while the shop has at most one unlocked animal, and lights the mark when the
 * first species' baby is affordable. For a newly opened animal, ShowExclamationMarkOnMerge answers
 * whether it deserves a mark and GetObjectIds names the shop item concerned. The unseen ids live
 * in the player record.
 */
#include "game/shops/AnimalShopExclamationMark.h"

#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/ShopConfig.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void AnimalShopExclamationMark::InitUnseenObjectId() {
  if (PlayerManager* pm = PlayerManager::Instance()) SetUnseen(&pm->Player().ExclamationMarkData.unseenObjectIdsInAnimalShop);
}

Routine AnimalShopExclamationMark::AfterStart() {
  // Started on its own, so its wait for the tutorial does not hold up the listener below.
  StartCoroutine(OneAnimalWatch());
  co_await WaitUntil{[] { return AnimalManager::Instance() != nullptr; }};
  Handle<AnimalShopExclamationMark> self(this);
  openListener_ = AnimalManager::Instance()->OnOpenNewAnimal.AddListener(
      [self](Animal* animal, const AnimalData* data, bool flag) {
        if (AnimalShopExclamationMark* mark = self.Get()) mark->OnReadyToMergeAnimal(animal, data, flag);
      });
}

void AnimalShopExclamationMark::OnDestroy() {
  if (AnimalManager* animals = AnimalManager::Instance(); animals && openListener_) {
    animals->OnOpenNewAnimal.RemoveListener(openListener_);
  }
  AbstractExclamationMark::OnDestroy();
}

Routine AnimalShopExclamationMark::OneAnimalWatch() {
  co_await WaitUntil{[] {
    const PlayerManager* pm = PlayerManager::Instance();
    return pm && pm->Player().TutorialSaveData.TUTORIAL_PART1 == 1;
  }};
  if (AnimalShopController::GetNumAnimalsInShop() > 1) co_return;
  const AnimalManager* animals = AnimalManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  const std::vector<std::int32_t> order = animals ? animals->GetAnimalOrderList() : std::vector<std::int32_t>{};
  const ItemData* record = (items && !order.empty()) ? items->FindItem(items->GetAnimalItemId(order.front(), 1)) : nullptr;
  if (!record) co_return;
  // Copied, since the loop runs over many frames and should not depend on a pointer into
  // ItemManager's records.
  const ItemData baby = *record;
  while (true) {
    if (AnimalShopController::GetNumAnimalsInShop() > 1) {
      ToggleIsOneAnimalInShop(false);
      co_return;
    }
    const PlayerManager* pm = PlayerManager::Instance();
    // Follows the gold both ways: dropping below the price clears the one-animal state again.
    ToggleIsOneAnimalInShop(pm && pm->IsEnoughGold(baby));
    co_await NextFrame{};
  }
}

void AnimalShopExclamationMark::ToggleIsOneAnimalInShop(bool isOne) {
  isOneAnimalInShop_ = isOne;
  if (isOne) {
    ToggleExclamationMark(true);
  } else {
    ToggleExclamationMark();
  }
}

bool AnimalShopExclamationMark::ShowExclamationMarkOnMerge(const AnimalData& data) {
  if (!ShopIconStatus::CheckIconStatus(shopIcon)) return false;
  const AnimalManager* animals = AnimalManager::Instance();
  const PlayerManager* pm = PlayerManager::Instance();
  const ShopConfig* config = ShopConfig::Instance();
  if (!animals || !pm || !config) return false;
  const int g = animals->GetLevelWithoutSpecies(data);
  if (g == -1) return false;
  // With a gap of 4, g must be at least 6; g = 5 would be k = 1 in GetObjectIds, species 1 at
  // level 1.
  return !pm->HasAnimal(data.animalType.id, data.level) && config->AnimalLevelGap + 1 < g;
}

std::optional<std::set<std::int32_t>> AnimalShopExclamationMark::GetObjectIds(const AnimalData& data) {
  const AnimalManager* animals = AnimalManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  const ShopConfig* config = ShopConfig::Instance();
  if (!animals || !items || !config) return std::nullopt;
  // Steps back by the gap, then splits the place into species and level. If a species had 8
  // levels, k = 10 would give id 9 / 8 + 1 = 2 and level 9 % 8 + 1 = 2. A place of 0 or below has
  // no item.
  const int k = animals->GetLevelWithoutSpecies(data) - config->AnimalLevelGap;
  if (k <= 0) return std::nullopt;
  const int id = (k - 1) / AnimalManager::numAnimalLevel + 1;
  const int level = (k - 1) % AnimalManager::numAnimalLevel + 1;
  if (!animals->GetAnimalData(id, level)) return std::nullopt;
  return std::set<std::int32_t>{items->GetAnimalItemId(id, level)};
}

}  // namespace zoomix
