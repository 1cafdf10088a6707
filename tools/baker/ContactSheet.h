// ContactSheet: review pages of every baked atlas: each picture on a checkered cell with its
// name and its traced outline drawn over it, so art and colliders can be judged at a glance.
#pragma once
#include <string>

namespace bake {

// Writes <sheetDir>/<atlas>.png for every atlas JSON in <assetsDir>/atlases, and one sheet
// <sheetDir>/backgrounds.png of the per-world backgrounds in <assetsDir>/backgrounds.
// `filter` keeps only pictures whose name contains it (empty: all); `cell` is the cell size in pixels.
void WriteContactSheets(const std::string& assetsDir, const std::string& sheetDir, const std::string& filter = "",
                        int cell = 200);

}  // namespace bake
