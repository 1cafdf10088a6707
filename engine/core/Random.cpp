// Random: xoshiro128** seeded through splitmix32, with our own mapping to ranges so a seed gives
// the same sequence everywhere.
#include "engine/core/Random.h"

namespace zoomix {
namespace {

constexpr std::uint32_t kDefaultSeed = 0x5EED2024u;

struct RandomState {
  std::uint32_t s[4] = {0, 0, 0, 0};
  RandomState() { Seed(kDefaultSeed); }
  void Seed(std::uint32_t seed) {
    std::uint32_t x = seed;
    for (auto& word : s) {
      // splitmix32: spreads a small seed over the whole state (never all zero)
      x += 0x9E3779B9u;
      std::uint32_t z = x;
      z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
      z = (z ^ (z >> 13)) * 0xC2B2AE35u;
      word = z ^ (z >> 16);
    }
    if ((s[0] | s[1] | s[2] | s[3]) == 0) s[0] = 1;
  }
  static std::uint32_t Rotl(std::uint32_t v, int k) { return (v << k) | (v >> (32 - k)); }
  std::uint32_t Next() {
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }
};

RandomState& State() {
  static RandomState state;
  return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { State().Seed(seed); }

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes both ends reachable.
  const std::uint32_t bits = State().Next() >> 8;
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float t = Value();
  const float v = minInclusive + (maxInclusive - minInclusive) * t;
  // Guard against rounding just past the bound.
  if (minInclusive <= maxInclusive) return v < minInclusive ? minInclusive : (v > maxInclusive ? maxInclusive : v);
  return v > minInclusive ? minInclusive : (v < maxInclusive ? maxInclusive : v);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift maps 32 random bits onto [0, span) with negligible bias and no modulo.
  const std::uint64_t offset = (static_cast<std::uint64_t>(State().Next()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(offset));
}

}  // namespace zoomix
