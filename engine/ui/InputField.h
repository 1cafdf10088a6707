// InputField: a one-line text entry. A tap focuses it and starts SDL text input; typed text is
// inserted at the caret, Backspace and Delete remove a character, Left, Right, Home and End move the
// caret, Enter submits (onSubmit, then editing ends), Escape ends editing with the text as it was
// before, and a press anywhere else ends editing. onEndEdit tells the text when editing ends.
// With the integer content type only digits (and a leading minus) can be typed. The text and
// placeholder are Text children set with SetTextComponent / SetPlaceholder; the caret blinks on the
// game clock.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace zoomix {

class Text;

class InputField : public Selectable, public IUiClickHandler, public IUiDeselectHandler {
 public:
  unsigned uiRoles() const override { return kOverlay; }

  enum class ContentType { Standard, IntegerNumber };

  void Update() override;
  void OnDisable() override;

  const std::string& text() const { return text_; }
  // Sets the text as given (no content filtering: code knows what it sets); raises onValueChanged.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t) { contentType_ = t; }
  // Most characters (code points) the player can type; 0 for no limit.
  int characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(int n) { characterLimit_ = n < 0 ? 0 : n; }

  void SetTextComponent(Text* text);
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Caret position in bytes of the UTF-8 text (always on a character boundary).
  int caretPosition() const { return static_cast<int>(caret_); }

  Event<std::string>& onValueChanged() { return onValueChanged_; }
  Event<std::string>& onEndEdit() { return onEndEdit_; }
  Event<std::string>& onSubmit() { return onSubmit_; }

  // What the frame's input does, callable directly (tests): typed UTF-8 text, and editing keys.
  void Type(const std::string& utf8);
  void PressKey(KeyCode key);

  void OnPointerClick(const PointerEventData& e) override;
  void OnDeselect() override;
  void DrawOverlay(UiDrawContext& context) override;
  unsigned overlayVersion() const override { return overlayVersion_; }

 private:
  void Changed();
  void Refresh();
  bool Accepts(const std::string& current, std::size_t at, char32_t c) const;
  bool CaretVisible() const;

  std::string text_;
  std::string textBeforeEdit_;
  std::size_t caret_ = 0;
  ContentType contentType_ = ContentType::Standard;
  int characterLimit_ = 0;
  bool focused_ = false;
  float caretStart_ = 0.0f;
  bool caretShown_ = false;
  unsigned overlayVersion_ = 1;
  Handle<Text> textComponent_;
  Handle<Graphic> placeholder_;
  Event<std::string> onValueChanged_;
  Event<std::string> onEndEdit_;
  Event<std::string> onSubmit_;
};

}  // namespace zoomix
