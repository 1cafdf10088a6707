/*
 * Helpers the screens share: the clock, the typed text, which runs as a routine and reports
 * through callbacks, and the conversion of one element's centre into another's anchored position.
 */
#include "game/screens/Utils.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/state/UtcTime.h"

namespace zoomix {

namespace {

Vector2 CentreOffset(const RectTransform& r) {
  const Rect box = r.rect();
  return {box.width * 0.5f + box.x, box.height * 0.5f + box.y};
}

// Byte length of the UTF-8 character that starts with `lead`; 1 for a stray byte.
std::size_t CharLength(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  // 0xF8 and above also land here and count as one byte, so typing advances on malformed text too.
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::int64_t Utils::GetCurrentTimestamp() { return UtcTime::UnixSecondsNow(); }

Routine Utils::TypingText(ShowText show, std::string s, float textPerSec, std::function<void()> onFinish) {
  // Written negated so that NaN also takes this branch.
  if (!(textPerSec > 0.0f)) {
    if (show) show(s);
    co_await NextFrame{};
    if (onFinish) onFinish();
    co_return;
  }
  const float delay = 1.0f / textPerSec;
  std::size_t shown = 0;
  while (true) {
    if (show) show(s.substr(0, shown));
    co_await WaitForSeconds{delay};
    // Tested after the wait, so the full text stays up for one delay before onFinish: "ab" at 2
    // per second takes 1.5 s.
    if (shown >= s.size()) break;
    shown = std::min(s.size(), shown + CharLength(static_cast<unsigned char>(s[shown])));
  }
  if (onFinish) onFinish();
}

}  // namespace zoomix

namespace zoomix {

Vector2 Utils::SwitchToRectTransform(RectTransform* from, RectTransform* to) {
  if (!from || !to) return {};
  const Vector2 screenPoint = from->LocalPointToScreen({0.0f, 0.0f}) + CentreOffset(*from);
  Vector2 local{};
  to->ScreenPointToLocal(screenPoint, local);
  return to->anchoredPosition() + local - CentreOffset(*to);
}

}  // namespace zoomix
