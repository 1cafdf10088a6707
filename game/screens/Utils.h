// Utils: small shared helpers of the screens. GetCurrentTimestamp gives the Unix time of the cloud
// save; TypingText shows a text letter by letter (the intro story); SwitchToRectTransform gives
// where one UI element's centre lies in another's anchored coordinates (the centring scroll views).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace zoomix {

class RectTransform;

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

  // The anchored position that puts `to` where the centre of `from` is on screen: the screen
  // point of from's pivot plus from's centre offset, taken into to's local space, plus to's
  // anchored position, minus to's centre offset. The centre offset of an element is
  // (width * 0.5 + xMin, height * 0.5 + yMin) of its box. Zero when either is missing.
  static Vector2 SwitchToRectTransform(RectTransform* from, RectTransform* to);
};

}  // namespace zoomix
