/*
 * Loads the animal and zone tables, builds look-up indexes over them and answers questions about
 * production and pictures. LoadFromText fills the tables and indexes together, and the look-ups
 * rely on the two matching. Dress questions also draw on the ItemManager and the current
 * PlayerRecordView, and fall back to the entry's own values when either is absent. A picture is
 * found in steps: the worn element, then the atlas and name, then the sprite.
 */
#include "game/catalog/AnimalManager.h"

#include <algorithm>

#include "engine/render/SpriteAtlas.h"
#include "game/catalog/AnimalTables.h"
#include "game/catalog/ContentJson.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/PlayerRecordView.h"

namespace zoomix {

void AnimalManager::Awake() {
  // An instance that fails to claim the singleton leaves its tables empty.
  if (!ClaimInstance()) return;
  Load();
}

void AnimalManager::OnDestroy() {
  OnOpenNewAnimal.RemoveAllListeners();
  ReleaseInstance();
}

void AnimalManager::Load() { LoadFromText(LoadContentText("animalData"), LoadContentText("animalOrder")); }

void AnimalManager::LoadFromText(const std::string& animalDataJson, const std::string& animalOrderJson) {
  // Both texts are parsed into locals before any member changes, so a ContentError from either one
  // leaves the earlier tables and indexes in place.
  std::vector<AnimalData> datas = ParseAnimalDatas(animalDataJson);
  std::vector<std::vector<std::int32_t>> order = ParseAnimalOrder(animalOrderJson);
  animalDatas_ = std::move(datas);
  animalOrder_ = std::move(order);
  indexOf_.clear();
  // The first entry of each species and level is the one found, as a walk of the table finds it.
  for (std::size_t i = 0; i < animalDatas_.size(); ++i) {
    indexOf_.emplace(IndexKey(animalDatas_[i].animalType.id, animalDatas_[i].level), static_cast<int>(i));
  }
  zoneOfSpecies_.clear();
  zonesInSpeciesOrder_.clear();
  for (std::size_t zone = 0; zone < animalOrder_.size(); ++zone) {
    for (const std::int32_t species : animalOrder_[zone]) zoneOfSpecies_.emplace_back(species, static_cast<std::int32_t>(zone));
  }
  // Pairs sort by species and then by zone, which puts each species' zones side by side in
  // ascending order. std::unique drops only neighbouring equals, so it needs this sort; it removes
  // a species listed twice in one zone.
  std::sort(zoneOfSpecies_.begin(), zoneOfSpecies_.end());
  zoneOfSpecies_.erase(std::unique(zoneOfSpecies_.begin(), zoneOfSpecies_.end()), zoneOfSpecies_.end());
  // Keeps the same positions as zoneOfSpecies_, so a range found there can be handed out here as a
  // contiguous span of zones.
  for (const auto& entry : zoneOfSpecies_) zonesInSpeciesOrder_.push_back(entry.second);
}

// With the pairs (1,0), (2,0), (2,3), (5,1), species 2 gives first at 1 and last at 3, so the span
// holds zones 0 and 3. An unlisted species gives an empty span. The span points into
// zonesInSpeciesOrder_ and must not be kept across another load.
std::span<const std::int32_t> AnimalManager::ZonesOfSpecies(std::int32_t animalId) const {
  const auto bySpecies = [](const std::pair<std::int32_t, std::int32_t>& e, std::int32_t id) { return e.first < id; };
  const auto first = std::lower_bound(zoneOfSpecies_.begin(), zoneOfSpecies_.end(), animalId, bySpecies);
  auto last = first;
  while (last != zoneOfSpecies_.end() && last->first == animalId) ++last;
  const auto at = static_cast<std::size_t>(first - zoneOfSpecies_.begin());
  return {zonesInSpeciesOrder_.data() + at, static_cast<std::size_t>(last - first)};
}

std::uint64_t AnimalManager::IndexKey(std::int32_t animalId, std::int32_t level) {
  // The species takes the high 32 bits and the level the low 32. Both pass through uint32 first,
  // otherwise a negative level would be sign-extended over the species bits.
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(animalId)) << 32 | static_cast<std::uint32_t>(level);
}

int AnimalManager::GetAnimalDataIndex(std::int32_t animalId, std::int32_t level) const {
  const auto it = indexOf_.find(IndexKey(animalId, level));
  return it == indexOf_.end() ? -1 : it->second;
}

// The pointer leads into animalDatas_, so it is good only until the next load replaces the table.
const AnimalData* AnimalManager::GetAnimalData(std::int32_t id, std::int32_t level) const {
  const int i = GetAnimalDataIndex(id, level);
  return i < 0 ? nullptr : &animalDatas_[static_cast<std::size_t>(i)];
}

std::vector<std::int32_t> AnimalManager::GetAnimalOrderList() const {
  std::vector<std::int32_t> all;
  for (const auto& zone : animalOrder_) all.insert(all.end(), zone.begin(), zone.end());
  return all;
}

int AnimalManager::GetLevelWithoutSpecies(const AnimalData& data) const {
  const std::vector<std::int32_t> all = GetAnimalOrderList();
  auto it = std::find(all.begin(), all.end(), data.animalType.id);
  if (it == all.end()) return -1;
  // Counts by place in the zone order, not by species id: a level 1 entry whose species stands at
  // position 2 gives 1 + 2 * 3 = 7. A species listed more than once counts at its first place.
  return data.level + static_cast<int>(it - all.begin()) * numAnimalLevel;
}

const AnimalData* AnimalManager::GetDataBasedOnLevel(int n) const {
  // Here the species is the id itself, whatever the zone order says: n = 7 gives q = 2 and r = 0,
  // so species 3 at level 1.
  const int q = (n - 1) / numAnimalLevel;
  const int r = (n - 1) % numAnimalLevel;
  return GetAnimalData(q + 1, r + 1);
}

float AnimalManager::GoldWithDressBonus(const AnimalData& data, int ownedDresses, const std::vector<float>& percentages) {
  // No dress and one dress both use entry 0, and three dresses ask for entry 2. With gold 50 and
  // an entry of 20 the result is 60; without an entry the bonus is 0.
  const int k = std::max(0, ownedDresses - 1);
  const float* p = ClampedEntry(percentages, k);
  const float percent = p ? *p : 0.0f;
  return data.gold + data.gold * percent / 100.0f;
}

float AnimalManager::GetGold(const AnimalData& data) const {
  const ItemManager* items = ItemManager::Instance();
  if (!items) return data.gold;
  return GoldWithDressBonus(data, items->OwnedDressCount(data.animalType.id), items->dressingPercentage);
}

float AnimalManager::GetGoldPerSecond(const AnimalData& data) const {
  // The loader refuses a missing interval; a zero or negative one produces nothing rather than
  // an infinite or negative rate.
  if (data.interval <= 0) return 0.0f;
  return GetGold(data) / static_cast<float>(data.interval);
}

DecorType AnimalManager::GetDecorType(const AnimalData& data) const {
  const PlayerRecordView* record = PlayerRecordView::Current();
  return GetDecorType(data, record ? record->WornItemId(data.animalType.id, data.level) : std::nullopt);
}

DecorType AnimalManager::GetDecorType(const AnimalData& data, std::optional<std::int32_t> wornItemId) const {
  if (!wornItemId) return data.decorType;
  const ItemManager* items = ItemManager::Instance();
  const ItemData* item = items ? items->FindItem(*wornItemId) : nullptr;
  // An id the catalogue lacks (item 0 of Baby records among them) reads as no record, and so does
  // an item that is not a dress or whose element is not one of the four: the picture atlases
  // exist only for those.
  if (!item || item->itemType != static_cast<std::int32_t>(ItemType::Decoration) || item->upgradeType < 0 ||
      item->upgradeType > 3) {
    return data.decorType;
  }
  // The cast relies on the range test above, which keeps upgradeType within 0..3.
  return static_cast<DecorType>(item->upgradeType);
}

std::string AnimalManager::GetSpriteName(const AnimalData& data, DecorType decorType) {
  if (decorType == data.decorType) return data.spriteName;
  const std::string from = DecorTypeTag(static_cast<int>(data.decorType));
  const std::string to = DecorTypeTag(static_cast<int>(decorType));
  std::string name = data.spriteName;
  if (from.empty()) return name;
  // The search resumes behind the inserted tag, so replaced text is not scanned again. For
  // example, BEAR_FIRE_2 going from FIRE to ICE becomes BEAR_ICE_2.
  for (std::size_t pos = name.find(from); pos != std::string::npos; pos = name.find(from, pos + to.size())) {
    name.replace(pos, from.size(), to);
  }
  return name;
}

AnimalSpriteChoice AnimalManager::GetAnimalSpriteChoice(const AnimalData& data, DecorType decorType) {
  const bool dressed = data.level == static_cast<std::int32_t>(AnimalLevel::Teen) ||
                       data.level == static_cast<std::int32_t>(AnimalLevel::Adult);
  // Levels other than Teen and Adult have no dressed pictures, so decorType is ignored for them.
  if (!dressed) return AnimalSpriteChoice{AnimalSpriteChoice::kOtherLevelsAtlas, data.spriteName};
  return AnimalSpriteChoice{static_cast<int>(decorType), GetSpriteName(data, decorType)};
}

AnimalSpriteChoice AnimalManager::GetAnimalSpriteChoice(const AnimalData& data) const {
  return GetAnimalSpriteChoice(data, GetDecorType(data));
}

SpritePtr AnimalManager::GetAnimalSprite(const AnimalData& data, DecorType decorType) const {
  const AnimalSpriteChoice choice = GetAnimalSpriteChoice(data, decorType);
  if (animalAtlases.empty()) return Sprites::Get(choice.spriteName);
  // The marker -1 becomes the last index here, so the list can change length without touching the
  // choice: with five atlases it is 4.
  const int atlas = choice.atlas == AnimalSpriteChoice::kOtherLevelsAtlas ? static_cast<int>(animalAtlases.size()) - 1
                                                                            : choice.atlas;
  const std::string* name = ClampedEntry(animalAtlases, atlas);
  return Sprites::Get(*name, choice.spriteName);
}

SpritePtr AnimalManager::GetAnimalSprite(const AnimalData& data) const {
  return GetAnimalSprite(data, GetDecorType(data));
}

// The records are written before any redraw, so that a callback asking GetDecorType(data) already
// sees the new item. Without a current record nothing is stored, but the redraws are still
// requested.
void AnimalManager::SetDress(std::int32_t animalId, std::int32_t itemId) {
  const std::int32_t teen = static_cast<std::int32_t>(AnimalLevel::Teen);
  const std::int32_t adult = static_cast<std::int32_t>(AnimalLevel::Adult);
  if (PlayerRecordView* record = PlayerRecordView::Current()) {
    record->SetWornItemId(animalId, teen, itemId);
    record->SetWornItemId(animalId, adult, itemId);
  }
  // Calling an empty std::function would throw, and none is set until the spawn manager does so.
  if (!redrawDressedAnimals) return;
  if (const AnimalData* d = GetAnimalData(animalId, teen)) redrawDressedAnimals(*d);
  if (const AnimalData* d = GetAnimalData(animalId, adult)) redrawDressedAnimals(*d);
}

}  // namespace zoomix
