#include "game/state/MessagePanel.h"

#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace zoomix {
namespace {

std::function<void(const std::string&)>& Listener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}
std::optional<std::string>& Pending() {
  static std::optional<std::string> pending;
  return pending;
}
std::string& Last() {
  static std::string last;
  return last;
}

}  // namespace

void MessagePanel::Show(const std::string& text) {
  Last() = text;
  Log::Info("Message: " + text);
  if (Listener()) {
    Listener()(text);
  } else {
    Pending() = text;
  }
}

void MessagePanel::Attach(std::function<void(const std::string&)> listener) {
  Listener() = std::move(listener);
  if (Listener() && Pending()) {
    const std::string text = *Pending();
    Pending().reset();
    Listener()(text);
  }
}

void MessagePanel::Detach() { Listener() = nullptr; }

const std::string& MessagePanel::LastText() { return Last(); }

}  // namespace zoomix
