// AnimalShopController: the animal shop. It sells the baby of the first species from the start
// and, beyond it, every animal the player has discovered except the last ShopConfig::AnimalLevelGap
// ones, grouped by species in the order of the zones, for gold or diamonds; now and then one cell
// carries a free animal for watching a video (AnimalShopAds). A bought animal is delivered onto
// its world by the floor; a full world refuses it and the shop shows the world-full popup.
//
// Entry points (the main screen's animal shop button):
//   AnimalShopController::Instance()->TogglePanel(true);   // open; false closes
//   AnimalShopController::Instance()->exclamationMark();   // the button's new-item mark
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "game/shops/AbstractShopController.h"
#include "game/shops/AnimalShopExclamationMark.h"
#include "game/shops/SpeciesContainer.h"

namespace zoomix {

class AnimalItem;
class AnimalShopExclamationMark;
class Text;

class AnimalShopController : public AbstractShopController, public Singleton<AnimalShopController> {
 public:
  static constexpr const char* thisFullId = "WORLD_FULL";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  std::vector<ItemData> FilterItemsData() override;
  void InstantiateItems() override;
  std::vector<AbstractItem*> FilterDisplayItems() override;
  void DisplayItems() override;
  void DeactivateItems() override;

  static std::int32_t GetNumAnimalsInShop();
  // The world-full popup for a world (a refused purchase, a refused video offer).
  void TogglePopupPanel(bool isOn, std::int32_t worldIdx);
  bool popupShown() const { return popupShown_; }
  std::int32_t popupWorldIndex() const { return popupWorldIndex_; }
  const std::string& maxPopulationText() const { return maxPopulation_; }

  void TurnOnExclamationMark(AnimalItem* item);
  void ToggleExclamationMarkDefaultItem(bool isOn);
  std::int32_t SetSpeciesSiblingIndex(const ItemData& data) const;
  std::vector<std::int32_t> GetStartIdxOfZoneFromAnimalOrder() const;

  AnimalItem* defaultItem() const { return defaultItem_; }
  AnimalShopExclamationMark* exclamationMark() const { return exclamationMark_.Get(); }
  const std::vector<std::unique_ptr<SpeciesContainer>>& species() const { return species_; }
  std::int32_t prevAnimalNum() const { return prevAnimalNum_; }

 protected:
  std::unique_ptr<AbstractItem> CreateItem(int templateIndex, const ItemData& data) override;
  std::string PanelTitle() const override;
  ShopCellKind CellKind() const override { return ShopCellKind::Animal; }
  float CellHeight() const override { return 300.0f; }
  void OnDeactivation() override;

 private:
  void BuildPopup();
  void ShowSpeciesRows();

  std::vector<std::unique_ptr<SpeciesContainer>> species_;  // in list order
  AnimalItem* defaultItem_ = nullptr;
  bool defaultSearched_ = false;
  std::int32_t prevAnimalNum_ = -1;
  Handle<AnimalShopExclamationMark> exclamationMark_;
  Handle<GameObject> popupPanel_;
  Text* popupText_ = nullptr;
  bool popupShown_ = false;
  std::int32_t popupWorldIndex_ = -1;
  std::string maxPopulation_;
  ListenerId worldFullListener_ = 0;
};

}  // namespace zoomix
