// DebugScript: the console's state, its log listener and its overlay window (developer builds).
#include "game/debug/DebugScript.h"

#include "engine/debug/DebugUi.h"
#include "engine/render/Screen.h"
#include "game/debug/DebugScriptView.h"
#include "game/script/ScriptCommand.h"

namespace zoomix {

void DebugScript::Awake() {
  windowRect = Rect{20.0f, 20.0f, float(Screen::width()) - 40.0f, float(Screen::height()) - 40.0f};
}

// OnDisable gives both ids back and zeroes them, since listening() and SetVisible read 0 as not
// registered.
void DebugScript::OnEnable() {
  listener_ = Log::AddListener(
      [this](const std::string& message, const std::string& stack, LogType type) { HandleLog(message, stack, type); });
  window_ = DebugUi::AddWindow([this] { DrawDebugScript(*this); });
  DebugUi::SetShown(window_, visible_);
  DebugUi::SetPassThroughKey(toggleKey);
}

void DebugScript::OnDisable() {
  Log::RemoveListener(listener_);
  listener_ = 0;
  DebugUi::RemoveWindow(window_);
  window_ = 0;
}

void DebugScript::Update() {
  if (Input::GetKeyDown(toggleKey)) SetVisible(!visible_);
}

void DebugScript::SetVisible(bool visible) {
  visible_ = visible;
  // Without a window the flag alone is kept, and the next OnEnable applies it to the new window.
  if (window_ != 0) DebugUi::SetShown(window_, visible);
}

void DebugScript::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
  // Room is made before the push: with 2000 entries, 2000 - 2000 + 1 = 1 goes and the push brings
  // the list back to 2000.
  if (logs.size() >= kMaxEntries) logs.erase(logs.begin(), logs.begin() + static_cast<std::ptrdiff_t>(logs.size() - kMaxEntries + 1));
  if (message.size() <= kMaxMessageBytes) {
    logs.push_back(LogEntry{message, stackTrace, type});
    return;
  }
  // A message of 16484 bytes keeps its first 16384 and ends in " [100 bytes cut]", a note that
  // comes on top of the limit.
  const std::string cut = " [" + std::to_string(message.size() - kMaxMessageBytes) + " bytes cut]";
  logs.push_back(LogEntry{message.substr(0, kMaxMessageBytes) + cut, stackTrace, type});
}

void DebugScript::Submit() {
  // A copy: the field may change while the script runs and prints.
  const std::string script = scriptText;
  // Listed before it runs, so whatever the script logs appears below it.
  HandleLog(script, "", LogType::Log);
  ScriptCommand::Execute(script, "console");
}

// The pointers lead into logs, so they hold only until an entry is added or erased; use them
// before anything can log.
std::vector<const DebugScript::LogEntry*> DebugScript::VisibleEntries() const {
  std::vector<const LogEntry*> shown;
  shown.reserve(logs.size());
  for (std::size_t i = 0; i < logs.size(); ++i) {
    // The comparison is with the neighbour in logs and ignores the type: A, A, B, A shows as A, B,
    // A.
    if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
    shown.push_back(&logs[i]);
  }
  return shown;
}

Color DebugScript::ColorOf(LogType type) {
  switch (type) {
    case LogType::Warning: return Color(1.0f, 0.92f, 0.016f);
    case LogType::Error:
    case LogType::Exception: return Color(1.0f, 0.0f, 0.0f);
    case LogType::Log:
    default: return Color::white();
  }
}

}  // namespace zoomix
