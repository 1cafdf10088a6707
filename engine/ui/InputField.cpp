/*
 * Edits a UTF-8 string with a caret stored as a byte offset. While the field has focus, Update
 * polls the input and feeds Type and PressKey; edits end in Changed, which refreshes the label and
 * then notifies listeners, while caret moves only call Refresh. ActivateInputField and
 * DeactivateInputField bracket a session, keeping focus, text input and the event system's
 * selection in step. overlayVersion_ goes up whenever the caret may look different.
 */
#include "engine/ui/InputField.h"

#include <cmath>
#include <utility>

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiEventSystem.h"

namespace zoomix {
namespace {

constexpr float kBlinkPeriod = 1.0f;  // seconds: half shown, half hidden

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one code point at i (advancing i); a broken sequence yields U+FFFD and one byte.
char32_t Decode(const std::string& s, std::size_t& i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
  // invalid lead.
  int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // Keeps the lead byte's payload bits, and each continuation byte then adds six. C3 A9 gives 3,
  // then 3 * 64 + 0x29 = 0xE9.
  char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < n; ++k) {
    const unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(cc)) {
      // Only one byte is skipped, so a valid character right after a cut-off one is still decoded.
      ++i;
      return U'\uFFFD';
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += n;
  return cp;
}

// Each character has exactly one byte that is not a continuation, so counting those counts
// characters in valid UTF-8.
std::size_t CodePoints(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
  return n;
}

// Steps back over continuation bytes to a lead byte, so a caret move or Backspace takes a whole
// character.
std::size_t PrevBoundary(const std::string& s, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && IsContinuation(static_cast<unsigned char>(s[i]))) --i;
  return i;
}

std::size_t NextBoundary(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

}  // namespace

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  Refresh();
}

void InputField::SetText(std::string text) {
  // An equal text raises no event, so a listener that writes the same value back does not loop.
  if (text == text_) return;
  text_ = std::move(text);
  if (caret_ > text_.size()) caret_ = text_.size();
  Changed();
}

void InputField::SetTextWithoutNotify(std::string text) {
  text_ = std::move(text);
  if (caret_ > text_.size()) caret_ = text_.size();
  Refresh();
}

void InputField::Changed() {
  // The label is updated first, so listeners find it already showing the new text.
  Refresh();
  onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
  if (Text* t = textComponent_.Get()) t->SetText(text_);
  if (Graphic* p = placeholder_.Get()) p->SetEnabled(text_.empty());
  caretStart_ = Time::time();  // the caret shows at once after each edit
  ++overlayVersion_;
  NoteUiLayoutChange();
}

void InputField::ActivateInputField() {
  // A click on a field already being edited stops here; otherwise it would overwrite
  // textBeforeEdit_, which Escape restores, and move the caret to the end.
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  textBeforeEdit_ = text_;
  caret_ = text_.size();
  caretStart_ = Time::time();
  UiEventSystem::Get().SetSelected(this);
  Input::StartTextInput();
  ++overlayVersion_;
  NoteUiLayoutChange();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the selection changes: OnDeselect leads back into this method, and the guard
  // above then returns, so onEndEdit_ fires once per session.
  focused_ = false;
  Input::StopTextInput();
  if (UiEventSystem::Get().selected() == this) UiEventSystem::Get().SetSelected(nullptr);
  ++overlayVersion_;
  NoteUiLayoutChange();
  onEndEdit_.Invoke(text_);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::OnPointerClick(const PointerEventData& /*e*/) { ActivateInputField(); }

void InputField::OnDeselect() { DeactivateInputField(); }

bool InputField::Accepts(const std::string& current, std::size_t at, char32_t c) const {
  if (c < 0x20 || c == 0x7F || c == U'\uFFFD') return false;  // control characters and broken bytes
  // The limit counts characters, not bytes; zero or less means no limit.
  if (characterLimit_ > 0 && CodePoints(current) >= static_cast<std::size_t>(characterLimit_)) return false;
  if (contentType_ == ContentType::IntegerNumber) {
    // A digit may not go in front of an existing minus sign, and a minus is taken only at the very
    // start and only once. So "5" can become "-5", but "-5" cannot become "3-5".
    if (c >= U'0' && c <= U'9') return !(at == 0 && !current.empty() && current[0] == '-');
    return c == U'-' && at == 0 && (current.empty() || current[0] != '-');
  }
  return true;
}

void InputField::Type(const std::string& utf8) {
  if (!focused_) return;
  // Works on a copy, so each character is judged against those accepted before it, and listeners
  // hear of one change per call. Typing "1-2" into an empty integer field yields "12", as the
  // minus is refused at position 1.
  std::string next = text_;
  std::size_t caret = caret_;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t c = Decode(utf8, i);
    if (!Accepts(next, caret, c)) continue;
    next.insert(caret, utf8, start, i - start);
    caret += i - start;
  }
  if (next == text_) return;
  text_ = std::move(next);
  caret_ = caret;
  Changed();
}

void InputField::PressKey(KeyCode key) {
  if (!focused_) return;
  switch (key) {
    case KeyCode::Backspace:
      if (caret_ > 0) {
        const std::size_t from = PrevBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        Changed();
      }
      break;
    case KeyCode::Delete:
      if (caret_ < text_.size()) {
        text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
        Changed();
      }
      break;
    case KeyCode::LeftArrow:
      caret_ = PrevBoundary(text_, caret_);
      // Moving the caret leaves the text alone, so only Refresh runs: the blink restarts and no
      // value event is raised.
      Refresh();
      break;
    case KeyCode::RightArrow:
      caret_ = NextBoundary(text_, caret_);
      Refresh();
      break;
    case KeyCode::Home:
      caret_ = 0;
      Refresh();
      break;
    case KeyCode::End:
      caret_ = text_.size();
      Refresh();
      break;
    case KeyCode::Return:
      // Submit is raised while the field is still focused, ahead of the end-edit event.
      onSubmit_.Invoke(text_);
      DeactivateInputField();
      break;
    case KeyCode::Escape:
      // The old text goes back before the session closes, so onEndEdit_ receives the restored
      // value. The value event is raised only if something had changed.
      if (text_ != textBeforeEdit_) {
        text_ = textBeforeEdit_;
        caret_ = text_.size();
        Changed();
      }
      DeactivateInputField();
      break;
    default:
      break;
  }
}

void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // A press that missed the UI altogether never reaches the UI's pointer layer: notice it here.
  RectTransform* self = RectTransform::Of(gameObject());
  // Without a RectTransform every press counts as outside.
  auto pressedOutside = [self](Vector2 at) { return !self || !self->ContainsScreenPoint(at); };
  bool outside = Input::GetMouseButtonDown(0) && pressedOutside(Input::mousePosition());
  for (int i = 0; i < Input::touchCount() && !outside; ++i) {
    const Touch t = Input::GetTouch(i);
    outside = t.phase == TouchPhase::Began && pressedOutside(t.position);
  }
  if (outside) {
    DeactivateInputField();
    return;
  }
  // Typed text goes in before the keys are handled, so a letter and Return arriving in the same
  // frame submit the text with that letter.
  const std::string& typed = Input::TextInput();
  if (!typed.empty()) Type(typed);
  static constexpr KeyCode kRepeating[] = {KeyCode::Backspace, KeyCode::Delete, KeyCode::LeftArrow,
                                           KeyCode::RightArrow};
  for (KeyCode k : kRepeating) {
    if (Input::GetKeyDownOrRepeat(k)) PressKey(k);
  }
  static constexpr KeyCode kOnce[] = {KeyCode::Home, KeyCode::End, KeyCode::Return, KeyCode::Escape};
  for (KeyCode k : kOnce) {
    // Return or Escape may have closed the field earlier in this loop, so focus is tested again.
    if (focused_ && Input::GetKeyDown(k)) PressKey(k);
  }
  const bool shown = CaretVisible();
  // A redraw is requested only when the blink flips, not every frame.
  if (shown != caretShown_) {
    caretShown_ = shown;
    ++overlayVersion_;
    NoteUiLayoutChange();
  }
}

bool InputField::CaretVisible() const {
  if (!focused_) return false;
  const float t = Time::time() - caretStart_;
  // The caret shows in the first half of each period: 1.3 seconds after an edit the remainder is
  // 0.3 and it is visible, at 1.7 it is hidden. A negative time counts as zero.
  return std::fmod(t < 0 ? 0 : t, kBlinkPeriod) < kBlinkPeriod * 0.5f;
}

void InputField::DrawOverlay(UiDrawContext& context) {
  Text* label = textComponent_.Get();
  if (!CaretVisible() || !label || !label->isActiveAndEnabled()) return;
  const Rect r = label->rectTransform()->rect();
  const Vector2 align = AnchorFraction(label->alignment());
  const float full = label->MeasureLine(text_);
  const float before = label->MeasureLine(text_.substr(0, caret_));
  const float lineHeight = label->fontSize() * 1.3f;
  // The alignment places the whole line, then the text before the caret is added. In a box 200
  // wide, a centred line of 80 starts at 60, and 30 of text before the caret puts it at 90.
  const float x = r.x + (r.width - full) * align.x + before;
  const float centre = align.y >= 1.0f   ? r.yMax() - lineHeight * 0.5f
                       : align.y <= 0.0f ? r.y + lineHeight * 0.5f
                                         : r.center().y;
  // At least 2 units wide, and wider on a small canvas scale so it does not thin out: a scale of
  // 0.25 gives 4 units. The 0.01 floor prevents a division by zero.
  const float width = std::max(2.0f, 1.0f / std::max(context.canvasScale, 0.01f));
  Color c = label->color();
  c.a *= context.alpha;
  DrawQuadInRect(context, nullptr, {}, {x, centre - label->fontSize() * 0.55f, width, label->fontSize() * 1.1f},
                 label->transform(), c);
}

}  // namespace zoomix
