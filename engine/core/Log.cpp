// The game log: stderr echo plus listeners (debug console, tests).
#include "engine/core/Log.h"

#include <cstdio>
#include <vector>

namespace zoomix {
namespace {

struct LogListenerEntry {
  std::uint64_t id = 0;
  Log::Listener fn;
  bool alive = true;
};

struct LogState {
  std::vector<LogListenerEntry> listeners;
  std::uint64_t nextId = 0;
  bool echo = true;
  int depth = 0;  // a listener that logs is heard, but runaway recursion is cut off
};

LogState& State() {
  static auto* state = new LogState();  // never destroyed: static destructors may still log
  return *state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Log: return "";
    case LogType::Warning: return "Warning: ";
    case LogType::Error: return "Error: ";
    case LogType::Exception: return "Exception: ";
  }
  return "";
}

}  // namespace

void Log::Info(const std::string& message) { Write(LogType::Log, message); }
void Log::Warning(const std::string& message) { Write(LogType::Warning, message); }
void Log::Error(const std::string& message) { Write(LogType::Error, message); }

void Log::Write(LogType type, const std::string& message, const std::string& stack) {
  LogState& s = State();
  if (s.echo) {
    std::fprintf(stderr, "%s%s\n", Prefix(type), message.c_str());
    if (!stack.empty()) std::fprintf(stderr, "  at %s\n", stack.c_str());
  }
  if (s.depth >= 4) return;
  ++s.depth;
  const std::size_t count = s.listeners.size();  // listeners added now hear the next message
  for (std::size_t i = 0; i < count && i < s.listeners.size(); ++i) {
    if (!s.listeners[i].alive) continue;
    Listener fn = s.listeners[i].fn;  // a copy: the listener may remove itself
    fn(message, stack, type);
  }
  --s.depth;
  if (s.depth == 0) std::erase_if(s.listeners, [](const LogListenerEntry& e) { return !e.alive; });
}

std::uint64_t Log::AddListener(Listener listener) {
  LogState& s = State();
  const std::uint64_t id = ++s.nextId;
  s.listeners.push_back(LogListenerEntry{id, std::move(listener), true});
  return id;
}

void Log::RemoveListener(std::uint64_t id) {
  LogState& s = State();
  for (auto& e : s.listeners) {
    if (e.id == id) e.alive = false;
  }
  if (s.depth == 0) std::erase_if(s.listeners, [](const LogListenerEntry& e) { return !e.alive; });
}

void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace zoomix
