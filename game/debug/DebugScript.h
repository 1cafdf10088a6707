// DebugScript: the developer console. While enabled it hears every message of the game log and
// keeps them as entries; the toggle key (back-quote) shows or hides its window "Console", which
// lists the entries in their type's colour (optionally hiding a message equal to the one before),
// and runs a Lua line typed into its field through the script runner. This class is the console's
// state; DebugScriptView draws it (developer builds, with the debug overlay).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace zoomix {

class DebugScript : public Component {
 public:
  struct LogEntry {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
  };

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Adds a log message to the list (the log listener). The list keeps the newest kMaxEntries, each
  // message cut at kMaxMessageBytes, so a chatty log cannot grow the console without bound.
  void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
  // The "Submit" button: lists the script text, then runs it.
  void Submit();
  // The entries the window shows: all of them, or with collapse on, none whose message equals the
  // previous entry's message.
  std::vector<const LogEntry*> VisibleEntries() const;
  // The colour of a type: log white, warning yellow, error and exception red.
  static Color ColorOf(LogType type);

  bool visible() const { return visible_; }
  void SetVisible(bool visible);
  bool listening() const { return listener_ != 0; }

  KeyCode toggleKey = KeyCode::BackQuote;
  std::vector<LogEntry> logs;
  Rect windowRect{};    // x 20, y 20, the screen less 40 each way, measured at creation (top-left origin)
  std::string scriptText;
  bool collapse = false;

  static constexpr const char* kWindowTitle = "Console";
  static constexpr const char* kCollapseLabel = "Collapse";
  static constexpr const char* kCollapseTooltip = "Hide repeated messages.";
  static constexpr const char* kSubmitLabel = "Submit";
  static constexpr std::size_t kMaxEntries = 2000;
  static constexpr std::size_t kMaxMessageBytes = 16u * 1024u;

 private:
  bool visible_ = false;
  std::uint64_t listener_ = 0;
  int window_ = 0;  // the overlay window, while enabled
};

}  // namespace zoomix
