// TreeItem: a cell of the upgrade shop's tree page: one world's tree growing from its current level
// to the next, each with its picture and the gold one harvest pays; at the top level the cell says
// so and has no price. It buys through the default gold purchase (the record's script sets the
// world's tree level).
#pragma once
#include <cstdint>
#include <string>

#include "game/shops/AbstractItem.h"

namespace zoomix {

class TreeItem : public AbstractItem {
 public:
  static constexpr const char* treeGoldId = "TREE_GOLD";  // "X gold per harvest"

  void InitItem() override;
  void DisplayItem() override;

  static SpritePtr SetTreeSprite(std::int32_t objId, std::int32_t objLevel);
  static std::string SetTreeInfo(std::int32_t objId, std::int32_t objLevel);
};

}  // namespace zoomix
