// AnimalManager: the animal catalogue of the gameplay scene. Reads "animalData" and "animalOrder"
// when created, answers look-ups by species and level, computes production with the dress bonus,
// picks the picture of a dressed animal, keeps the touched animal drawn on top and raises
// OnOpenNewAnimal. Reached through Instance(); Load/LoadFromText fill it without a scene.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "game/catalog/AnimalData.h"

namespace zoomix {

class Animal;
class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

// Which picture shows an entry: the atlas (a DecorType 0..3 for dressed Teens and Adults, or
// kOtherLevelsAtlas for the last atlas, which holds every other level) and the picture's name.
struct AnimalSpriteChoice {
  static constexpr int kOtherLevelsAtlas = -1;
  int atlas = kOtherLevelsAtlas;
  std::string spriteName;
};

class AnimalManager : public Component, public Singleton<AnimalManager> {
 public:
  static constexpr std::int32_t numAnimalLevel = 3;  // Baby, Teen, Adult

  void Awake() override;
  void OnDestroy() override;

  // Reads both resources; throws ContentError naming resource, element and key.
  void Load();
  void LoadFromText(const std::string& animalDataJson, const std::string& animalOrderJson);

  const std::vector<AnimalData>& AnimalDatas() const { return animalDatas_; }
  const std::vector<std::vector<std::int32_t>>& animalOrder() const { return animalOrder_; }
  // The zones whose order lists the species, ascending (usually one; none for an unlisted one).
  std::span<const std::int32_t> ZonesOfSpecies(std::int32_t animalId) const;

  // First entry of the species at the level (file order), or nullptr / -1.
  const AnimalData* GetAnimalData(std::int32_t id, std::int32_t level) const;
  int GetAnimalDataIndex(std::int32_t animalId, std::int32_t level) const;
  // Every zone's species concatenated in zone order.
  std::vector<std::int32_t> GetAnimalOrderList() const;
  // data.level + 3 * (position of its species in GetAnimalOrderList()), or -1.
  int GetLevelWithoutSpecies(const AnimalData& data) const;
  // The entry of running level n: species (n - 1) / 3 + 1 by id, level (n - 1) % 3 + 1.
  const AnimalData* GetDataBasedOnLevel(int n) const;

  // Coins per cycle with the dress bonus of the species, and per second.
  float GetGold(const AnimalData& data) const;
  float GetGoldPerSecond(const AnimalData& data) const;
  // The same with the dresses owned and the bonus table given.
  static float GoldWithDressBonus(const AnimalData& data, int ownedDresses, const std::vector<float>& percentages);

  // The element this species wears at this level in the player's zoo: the dress of its account
  // record, or the entry's own decorType when there is no record or the record's item is not a
  // dress the catalogue knows (Baby records keep item 0). The second form takes the record's item.
  DecorType GetDecorType(const AnimalData& data) const;
  DecorType GetDecorType(const AnimalData& data, std::optional<std::int32_t> wornItemId) const;
  static std::string GetDecorTypeString(int decorType) { return DecorTypeTag(decorType); }
  // spriteName with the tag of its own element replaced by the tag of `decorType`.
  static std::string GetSpriteName(const AnimalData& data, DecorType decorType);
  static AnimalSpriteChoice GetAnimalSpriteChoice(const AnimalData& data, DecorType decorType);
  AnimalSpriteChoice GetAnimalSpriteChoice(const AnimalData& data) const;
  // The picture itself, from the atlases below; nullptr when it is not there.
  SpritePtr GetAnimalSprite(const AnimalData& data, DecorType decorType) const;
  SpritePtr GetAnimalSprite(const AnimalData& data) const;
  // Atlas names set in the scene: entry k (a DecorType) holds the Teens and Adults dressed in that
  // element, the last entry every other level. Empty: pictures are found in any loaded atlas.
  std::vector<std::string> animalAtlases;

  // Puts the dress item on the species' Teen and Adult records, then has every animal of those two
  // entries on the floor redraw its dress (through redrawDressedAnimals).
  void SetDress(std::int32_t animalId, std::int32_t itemId);
  // Set by the spawn manager: redraws the dress of every animal on the floor showing `data`.
  std::function<void(const AnimalData& data)> redrawDressedAnimals;

  // Drawing order of the touched animal. The previous top animal goes back to defaultSortinOrder,
  // the new one gets topSortingOrder. A templated call so that the catalogue does not depend on the
  // floor: the animal type only needs SetSortingOrder(int).
  std::int32_t defaultSortinOrder = 0;
  std::int32_t topSortingOrder = 100;
  template <class A = Animal>
  void SetAnimalOnTop(A* newAnimal) {
    A* top = GetTopAnimal<A>();
    if (top == newAnimal) return;
    if (top) top->SetSortingOrder(defaultSortinOrder);
    animalOnTop_ = Handle<Component>(newAnimal);
    if (newAnimal) newAnimal->SetSortingOrder(topSortingOrder);
  }
  template <class A = Animal>
  A* GetTopAnimal() const {
    return static_cast<A*>(animalOnTop_.Get());
  }

  // Raised when the player opens a box holding a kind of animal not had before.
  Event<Animal*, const AnimalData*, bool> OnOpenNewAnimal;
  void NotifyOpenNewAnimal(Animal* animal, const AnimalData* animalData, bool newAnimalFlag) {
    OnOpenNewAnimal.Invoke(animal, animalData, newAnimalFlag);
  }

 private:
  static std::uint64_t IndexKey(std::int32_t animalId, std::int32_t level);

  std::vector<AnimalData> animalDatas_;
  std::vector<std::vector<std::int32_t>> animalOrder_;
  std::unordered_map<std::uint64_t, int> indexOf_;  // species and level to the table's position
  std::vector<std::pair<std::int32_t, std::int32_t>> zoneOfSpecies_;  // (species, zone), sorted
  std::vector<std::int32_t> zonesInSpeciesOrder_;  // the zones of zoneOfSpecies_ alone, for ZonesOfSpecies
  Handle<Component> animalOnTop_;
};

}  // namespace zoomix
