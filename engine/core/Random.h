// Random: the game's one seedable generator. Same seed, same sequence on every platform (our own
// generator and our own mapping to ranges, no std distributions). xoshiro128** seeded through
// splitmix32; before any InitState a fixed default seed is used, so unseeded runs repeat too.
// Value() and Range(float, float) include both ends.
#pragma once
#include <cstdint>

namespace zoomix {

class Random {
 public:
  static void InitState(std::uint32_t seed);
  static float Range(float minInclusive, float maxInclusive);
  static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
  static float Value();                                  // [0, 1]
};

}  // namespace zoomix
