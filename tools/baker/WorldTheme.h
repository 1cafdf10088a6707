// WorldTheme: the look of each world, from its zone's theme (meadow, savanna, frozen coast) and
// its place in the zone (five variations: time of day, props, water, aurora). Shared by the
// backgrounds, grounds, trees, jails and icons, so one world's pictures agree in colour.
#pragma once
#include <cstdint>

#include "tools/baker/Draw.h"

namespace bake {

enum class Theme { Meadow, Savanna, Frozen };

struct WorldTheme {
  Theme theme = Theme::Meadow;
  int variation = 0;  // 0..4
  Rgb skyTop, skyBottom, far, near, ground, groundLight, groundEdge, accent, water;
  bool sun = true, aurora = false, waterBand = false, night = false;
};

WorldTheme ThemeOf(int zone, int variation);

// A small deterministic generator (the bake must not depend on the platform's rand()).
class Dice {
 public:
  explicit Dice(std::uint32_t seed) : s_(seed * 2654435761u + 1u) {}
  double Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return (s_ & 0xffffff) / double(0x1000000);
  }
  double Range(double a, double b) { return a + (b - a) * Next(); }

 private:
  std::uint32_t s_;
};

}  // namespace bake
