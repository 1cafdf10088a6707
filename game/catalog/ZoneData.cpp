#include "game/catalog/ZoneData.h"

#include <charconv>
#include <cmath>

#include "game/catalog/ItemData.h"

namespace zoomix {

float TreeData::GoldAt(std::int32_t treeLevel) const {
  const float* g = ClampedEntry(TreeGolds, treeLevel);
  return g ? *g : 0.0f;
}

std::vector<std::string> SplitPieces(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool ParseTreeGold(const std::string& piece, float& out) {
  // Plain decimal notation only: strtof alone would also take "inf", "nan" and hex floats.
  if (piece.empty()) return false;
  for (char c : piece) {
    const bool ok = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' || c == ' ';
    if (!ok) return false;
  }
  // from_chars reads "." whatever the process locale (strtof would stop at it under a locale with
  // a decimal comma) and takes neither a leading "+" nor surrounding blanks, so those are skipped.
  const char* first = piece.data();
  const char* last = piece.data() + piece.size();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  if (first < last && *first == '+' && last - first > 1 && first[1] != '-' && first[1] != '+') ++first;
  float v = 0.0f;
  const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
  if (first == last || ec != std::errc() || end != last || !std::isfinite(v)) return false;
  out = v;
  return true;
}

TreeData BuildTreeData(const WorldData& world) {
  TreeData tree;
  tree.WorldIndex = world.id;
  tree.TreeSprites = SplitPieces(world.treeSpriteName);
  for (const std::string& piece : SplitPieces(world.treeGold)) {
    float gold = 0.0f;
    tree.TreeGolds.push_back(ParseTreeGold(piece, gold) ? gold : 0.0f);
  }
  tree.Interval = static_cast<float>(world.treeInterval);
  return tree;
}

}  // namespace zoomix
