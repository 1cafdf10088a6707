// The game log: plain lines to stderr (and to listeners, which the debug console and tests use).
// A listener gets the message, a stack description (the source location when known) and the type.
// Echo lines are "<message>" for Log, "Warning: <message>", "Error: <message>" and
// "Exception: <message>". Listeners may add or remove listeners while being called.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace zoomix {

enum class LogType { Log, Warning, Error, Exception };

class Log {
 public:
  using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;
  static void Info(const std::string& message);
  static void Warning(const std::string& message);
  static void Error(const std::string& message);
  static void Write(LogType type, const std::string& message, const std::string& stack = "");
  static std::uint64_t AddListener(Listener listener);
  static void RemoveListener(std::uint64_t id);
  // When false nothing goes to stderr (listeners still hear everything). Tests turn it off.
  static void SetEcho(bool echo);
};

}  // namespace zoomix
