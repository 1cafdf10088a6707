// Helpers of the script tests: the log of a test collected without echo, and limits changed for one
// test and put back after it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/script/ScriptCommand.h"

namespace zoomix {

class LogCapture {
 public:
  LogCapture() {
    Log::SetEcho(false);
    id_ = Log::AddListener([this](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
  }
  ~LogCapture() {
    Log::RemoveListener(id_);
    Log::SetEcho(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(const std::string& text) const {
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::size_t Bytes() const {
    std::size_t total = 0;
    for (const std::string& line : lines) total += line.size();
    return total;
  }
  std::vector<std::string> lines;

 private:
  std::uint64_t id_ = 0;
};

class ScopedScriptLimits {
 public:
  explicit ScopedScriptLimits(const ScriptLimits& limits) : saved_(ScriptCommand::Limits()) {
    ScriptCommand::SetLimits(limits);
  }
  ~ScopedScriptLimits() { ScriptCommand::SetLimits(saved_); }
  ScopedScriptLimits(const ScopedScriptLimits&) = delete;
  ScopedScriptLimits& operator=(const ScopedScriptLimits&) = delete;

 private:
  ScriptLimits saved_;
};

// The wall-clock watchdog set far out for one test, so a slow or busy machine (a sanitizer build on
// two cores running other tests) still sees the instruction or memory limit under test first.
class ScopedGenerousDeadline {
 public:
  ScopedGenerousDeadline() : scoped_(WithDeadline()) {}

 private:
  static ScriptLimits WithDeadline() {
    ScriptLimits limits = ScriptCommand::Limits();
    limits.maxMilliseconds = 120000;
    return limits;
  }
  ScopedScriptLimits scoped_;
};

}  // namespace zoomix
