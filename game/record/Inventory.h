// Inventory: the items the player bought or was granted, by item id, with how many times.
// Entries are added on the first purchase and never removed.
#pragma once
#include <cstdint>
#include <functional>
#include <map>

namespace zoomix {

struct ItemData;

struct ItemInventoryData {
  std::int32_t itemId = 0;
  std::int32_t quantity = 0;  // times bought or granted

  ItemInventoryData() = default;
  ItemInventoryData(std::int32_t id, std::int32_t count) : itemId(id), quantity(count) {}
  bool operator==(const ItemInventoryData&) const = default;

  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("itemId", self.itemId);
    visit("quantity", self.quantity);
  }
};

class Inventory {
 public:
  // Tells whether an item id is a dress item of a species (the item catalogue knows).
  using DressItemTest = std::function<bool(std::int32_t itemId, std::int32_t animalId)>;

  std::map<std::int32_t, ItemInventoryData> itemsData;

  // Adds 1 to the item's quantity (held at the largest int32), adding the item with quantity 1
  // when it is new.
  void UpdateData(std::int32_t itemId);
  // The item's quantity, 0 when absent.
  std::int32_t GetQuantity(std::int32_t itemId) const;
  // Present with a quantity above 0.
  bool IsItemOwned(std::int32_t itemId) const;
  // Number of entries (not quantities) that are dress items of the species, by the test given.
  std::int32_t CountDressingItem(std::int32_t animalId, const DressItemTest& isDressOf) const;

  // These two ask the item catalogue of the running scene and are defined by the catalogue
  // library (game/catalog/InventoryCatalogLookups.cpp); a program that links the record alone
  // uses the forms above. The count is of dress items of the species (item type Decoration with
  // objId = animalId); 0 while no catalogue runs.
  bool IsItemOwned(const ItemData& itemData) const;
  std::int32_t CountDressingItem(std::int32_t animalId) const;

  bool operator==(const Inventory&) const = default;

  // In the file the map sits under "itemsData", keyed by the item ids as decimal text.
  template <class Self, class Visit>
  static void Fields(Self& self, Visit&& visit) {
    visit("itemsData", self.itemsData);
  }
};

}  // namespace zoomix
