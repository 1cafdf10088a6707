// DressManager: the dressing room. A looping carousel of the species (locked until the player has
// the species' adult) picks a species; the element tabs pick one of its four dresses; the cell
// below buys it, equips an owned one, or shows it is worn. The room opens once the player has the
// adult of the first species; before that it tells the player so and stays empty.
//
// Entry points (the main screen's dressing room button):
//   DressManager::Instance()->TogglePanel(true);   // open; false closes
//   DressManager::Instance()->exclamationMark();   // the button's new-item mark
#pragma once
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "game/catalog/AnimalData.h"
#include "game/shops/AbstractShopController.h"
#include "game/shops/DressExclamationMark.h"
#include "game/shops/DressScrollRect.h"
#include "game/record/PlayerSubRecords.h"

namespace zoomix {

class DressAnimalListCell;
class DressExclamationMark;
class DressScrollRect;

class DressManager : public AbstractShopController, public Singleton<DressManager> {
 public:
  static constexpr const char* lockedTextId = "DRESS_LOCKED";  // "Come back when you have Animal 3!!!"

  void Awake() override;
  void OnDestroy() override;

  static bool OpenShopCondition();
  void InitDressAnimalList();
  void InitCellWidth();
  void UnlockAnimals();
  std::vector<AccountAnimalData> FilterAnimalList() const;
  void CenterCurrentSpecies();
  void TurnOnExclamationMarks();
  void OnScrollCentered(DressAnimalListCell* cell);
  void OnItemSelected(DressAnimalListCell* cell);
  void SetDefaultTabOn();
  void SetDress(std::int32_t itemId);
  std::vector<AbstractItem*> FilterDisplayItems() override;

  const std::optional<AnimalData>& selectedAnimal() const { return selectedAnimal_; }
  const std::map<std::int32_t, DressAnimalListCell*>& species() const { return species_; }
  DressScrollRect* dressAnimalScrollRect() const { return carousel_.Get(); }
  DressExclamationMark* exclamationMark() const { return exclamationMark_.Get(); }
  float cellWidth() const { return cellWidth_; }

 protected:
  std::unique_ptr<AbstractItem> CreateItem(int templateIndex, const ItemData& data) override;
  std::string PanelTitle() const override;
  ShopCellKind CellKind() const override { return ShopCellKind::Dress; }
  float CellHeight() const override { return 760.0f; }
  void BuildContent(RectTransform& body) override;
  void OnFirstActivation() override;
  void OnActivation() override;
  void OnDeactivation() override;

 private:
  DressAnimalListCell* BuildSpeciesCell(const AnimalData& baby);

  std::optional<AnimalData> selectedAnimal_;
  std::map<std::int32_t, DressAnimalListCell*> species_;
  bool speciesBuilt_ = false;
  float cellWidth_ = 0.0f;
  Handle<DressScrollRect> carousel_;
  Handle<DressExclamationMark> exclamationMark_;
};

}  // namespace zoomix
