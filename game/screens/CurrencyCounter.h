// CurrencyCounter: a balance label that counts towards a new value instead of jumping to it. Each
// SetValue starts a count of `countSeconds` from the number shown now to the new balance (eased
// out, so a big gain races first and settles on the exact value); the text is the game's currency
// format with two decimals and is rewritten only when the formatted number changes.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zoomix {

class Text;

class CurrencyCounter : public Component {
 public:
  void Update() override;

  float countSeconds = 0.6f;

  void SetLabel(Text* label);
  // Counts to `value`; `instant` shows it at once (the first fill of the counter).
  void SetValue(float value, bool instant = false);
  float target() const { return target_; }
  float shown() const { return shown_; }
  const std::string& text() const { return text_; }

 private:
  void Show(float value);

  Handle<Text> label_;
  float from_ = 0.0f;
  float target_ = 0.0f;
  float shown_ = 0.0f;
  float elapsed_ = 0.0f;
  bool counting_ = false;
  std::string text_;
};

}  // namespace zoomix
