// The zone table's records as read from "zoneData": ZoneData (one zone) holding its WorldData
// (one world each, with a global world index), and TreeData, the per-level tree tables of a world
// built from its ":"-separated tree strings.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zoomix {

struct TreeData {
  std::int32_t WorldIndex = 0;
  // One picture name per tree level. Pictures are looked up by the floor; the zone table gives
  // only their names.
  std::vector<std::string> TreeSprites;
  std::vector<float> TreeGolds;  // coins per tree level; 0 where a piece is not a number
  float Interval = 0.0f;         // seconds

  // The tree's coins at a tree level from the save file, the level clamped to the table (0 when
  // the table is empty).
  float GoldAt(std::int32_t treeLevel) const;
};

struct WorldData {
  std::int32_t id = 0;  // global world index
  std::string spriteName;
  std::string spriteNameBG;
  std::string spriteNameJail;
  std::string spriteNameIcon;
  std::string treeSpriteName;  // "a:b:c", one per tree level
  std::string treeGold;        // "10:20:40", one per tree level
  std::int32_t treeInterval = 0;
  TreeData treeData;  // built after reading
};

struct ZoneData {
  std::int32_t id = 0;
  std::int32_t spawnQuality = 0;
  std::int32_t spawnTime = 0;
  std::string spriteNameIcon;
  std::vector<WorldData> WorldDatas;
};

// Pieces of a ":"-separated string ("" gives one empty piece, as the tables have always been split).
std::vector<std::string> SplitPieces(const std::string& text, char separator = ':');
// A TreeData for the world: sprite names and golds from its strings, 0 for a gold that does not parse.
TreeData BuildTreeData(const WorldData& world);
// A decimal number of a tree gold piece, none when the piece is not a finite number.
bool ParseTreeGold(const std::string& piece, float& out);

}  // namespace zoomix
