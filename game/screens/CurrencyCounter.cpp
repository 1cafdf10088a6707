/*
 * SetValue starts a count and wakes Update, which moves the shown number on each frame and puts
 * itself to sleep at the end.
 */
#include "game/screens/CurrencyCounter.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/state/Helper.h"

namespace zoomix {

void CurrencyCounter::SetLabel(Text* label) {
  label_ = Handle<Text>(label);
  Show(shown_);
}

void CurrencyCounter::SetValue(float value, bool instant) {
  target_ = value;
  if (instant || countSeconds <= 0.0f) {
    counting_ = false;
    Show(value);
    return;
  }
  // Starting from the shown number lets a new value arrive in mid-count without a jump.
  from_ = shown_;
  elapsed_ = 0.0f;
  counting_ = true;
  ResumeUpdate();
}

void CurrencyCounter::Update() {
  // Between counts the frame passes leave the counter alone until the next SetValue.
  if (!counting_) {
    PauseUpdate();
    return;
  }
  elapsed_ += Time::deltaTime();
  const float t = std::min(1.0f, elapsed_ / countSeconds);
  // Quadratic ease-out: halfway in time (t = 0.5) gives 0.75, so a count from 0 to 100 already
  // shows 75.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  if (t >= 1.0f) {
    counting_ = false;
    Show(target_);
    PauseUpdate();
    return;
  }
  Show(from_ + (target_ - from_) * eased);
}

void CurrencyCounter::Show(float value) {
  shown_ = value;
  std::string text = Helper::CurrencyFormat(value, 2);
  if (text == text_ && label_) return;
  text_ = std::move(text);
  if (Text* label = label_.Get()) label->SetText(text_);
}

}  // namespace zoomix
