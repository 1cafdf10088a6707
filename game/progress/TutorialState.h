// TutorialState: the step of the tutorial on screen now (memory only; the analytics read it when the
// app is paused), and TenMinsAfterTutorial, the ten-minute follow-up timer after the last lesson.
#pragma once
#include <cstdint>

namespace zoomix {

enum class TutorialState : std::int32_t {
  Tute1Part1 = 0,
  Tute1Part2 = 1,
  Tute1Part3 = 2,
  Tute1Part4 = 3,
  Tute1Part5 = 4,
  Tute2Part1 = 5,
  Tute2Part2 = 6,
  Tute2Part3 = 7,
  Tute3Part1 = 8,
  Tute3Part2 = 9,
  Tute3Part3 = 10,
  Tute4 = 11,
  Tute5 = 12,
  Tute6Part1 = 13,
  Tute6Part2 = 14,
  None = 15,
};

// "Tute1Part1" .. "None".
const char* TutorialStateName(TutorialState state);

struct TenMinsAfterTutorial {
  bool isAfterTutorial = false;
  float keyTime = 0.0f;  // seconds since the last lesson ended, in steps of 30
};

}  // namespace zoomix
