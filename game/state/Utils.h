// Utils: small shared helpers of the screens. GetCurrentTimestamp gives the Unix time of the cloud
// save; TypingText shows a text letter by letter (the intro story).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Routine.h"

namespace zoomix {

class Utils {
 public:
  using ShowText = std::function<void(const std::string&)>;

  // Whole seconds from 1970-01-01T00:00:00Z to UTC now, truncated towards zero.
  static std::int64_t GetCurrentTimestamp();

  // A routine that shows the first 0, 1, ..., n letters of `s` (UTF-8 characters, never half of
  // one) through `show`, waiting 1 / textPerSec seconds of game time after each, then calls
  // `onFinish` if given. Start it with Component::StartCoroutine; a rate of 0 or less shows the
  // whole text at once.
  static Routine TypingText(ShowText show, std::string s, float textPerSec, std::function<void()> onFinish = {});
};

}  // namespace zoomix
