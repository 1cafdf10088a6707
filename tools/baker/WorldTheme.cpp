// World themes: palettes per zone theme and variation.
#include "tools/baker/WorldTheme.h"

namespace bake {

// Turns a zone and a place in it into the full set of colours and flags that the drawing code
// reads. The zone picks the theme, the variation picks one entry from each of that theme's colour
// tables, and a few colours are derived or fixed per theme. It keeps no state, so equal arguments
// give equal looks.
WorldTheme ThemeOf(int zone, int v) {
  WorldTheme t;
  // The double remainder also brings negative numbers into range: zone 4 gives 1 and zone -1 gives
  // 2. The cast relies on the order of the enumerators.
  t.theme = static_cast<Theme>(((zone % 3) + 3) % 3);
  t.variation = ((v % 5) + 5) % 5;
  // From here v is the wrapped value, so it is a valid index into the five-entry tables: 7 becomes
  // 2.
  v = t.variation;
  switch (t.theme) {
    case Theme::Meadow: {
      const char* skyTop[5] = {"#6cc4f5", "#7fd0f7", "#5fb4e8", "#8ad2f0", "#f6a96b"};
      const char* skyBot[5] = {"#d9f3ff", "#fff1d6", "#d5f0ff", "#e6f8ff", "#ffe2a8"};
      const char* far[5] = {"#9fd58a", "#b4de8e", "#6fae6a", "#9ed39a", "#c9b86a"};
      const char* near[5] = {"#79c25a", "#8fcd5c", "#4f9a4f", "#6cbf63", "#a9a64f"};
      const char* ground[5] = {"#8fd163", "#9bd667", "#78bf58", "#88cf6a", "#b5c865"};
      t.skyTop = Hex(skyTop[v]), t.skyBottom = Hex(skyBot[v]), t.far = Hex(far[v]), t.near = Hex(near[v]);
      t.ground = Hex(ground[v]);
      t.groundLight = Lighten(t.ground, 0.25);
      t.groundEdge = Hex("#a06a3c");
      t.accent = Hex(v == 1 ? "#ff8fb8" : "#fff27a");
      t.water = Hex("#63c7f2");
      t.waterBand = v == 3;
      break;
    }
    case Theme::Savanna: {
      const char* skyTop[5] = {"#7cc7ec", "#f08a4b", "#f2b66b", "#78c0e6", "#8f6fb5"};
      const char* skyBot[5] = {"#fff0c4", "#ffd27a", "#ffe8b0", "#fff4d0", "#f7b987"};
      const char* far[5] = {"#e2b56e", "#d98a52", "#c8704a", "#dcb273", "#b88473"};
      const char* near[5] = {"#d3a04e", "#c47a3e", "#b35a39", "#c9a052", "#a87058"};
      const char* ground[5] = {"#e6c46e", "#e3b463", "#deae6c", "#d9c372", "#d8a96c"};
      t.skyTop = Hex(skyTop[v]), t.skyBottom = Hex(skyBot[v]), t.far = Hex(far[v]), t.near = Hex(near[v]);
      t.ground = Hex(ground[v]);
      t.groundLight = Lighten(t.ground, 0.22);
      t.groundEdge = Hex("#9a5a32");
      t.accent = Hex("#7aa64a");
      t.water = Hex("#6cb8c9");
      t.waterBand = v == 3;
      break;
    }
    case Theme::Frozen: {
      const char* skyTop[5] = {"#7fbfe8", "#1d2a5a", "#9cc8ea", "#6aa9dd", "#f3a8c0"};
      const char* skyBot[5] = {"#e8f6ff", "#3b5a8f", "#eef7ff", "#dff1ff", "#fde5d8"};
      const char* far[5] = {"#cfe6f7", "#6f8fb8", "#d7e9f5", "#b8dcf5", "#e9d3e6"};
      const char* near[5] = {"#b3d6ef", "#5d7ca6", "#c0dbef", "#9dcaec", "#d6c1dc"};
      const char* ground[5] = {"#eef6fc", "#c9d9ee", "#f2f7fb", "#e6f3fb", "#f6eef4"};
      t.skyTop = Hex(skyTop[v]), t.skyBottom = Hex(skyBot[v]), t.far = Hex(far[v]), t.near = Hex(near[v]);
      t.ground = Hex(ground[v]);
      t.groundLight = Lighten(t.ground, 0.4);
      t.groundEdge = Hex("#7fb2d9");
      t.accent = Hex("#9fe6ff");
      t.water = Hex(v == 1 ? "#2f5f9a" : "#4aa3d8");
      t.waterBand = v == 0 || v == 3 || v == 4;
      // Aurora, night and sun change together: variation 1 is the dark one.
      t.aurora = v == 1;
      t.night = v == 1;
      t.sun = v != 1;
      break;
    }
  }
  // The other two themes never set these flags and keep the struct's defaults, sun on, aurora and
  // night off.
  return t;
}

}  // namespace bake
