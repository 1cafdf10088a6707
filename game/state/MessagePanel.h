// MessagePanel: the one-line message for the player, shown by whoever is below the screens (the
// floor's refused hero, a broken save file) and drawn by the main screen, which attaches itself as
// the listener. A message shown while no listener is attached is kept and handed over when the
// first one attaches.
#pragma once
#include <functional>
#include <string>

namespace zoomix {

class MessagePanel {
 public:
  static void Show(const std::string& text);
  static void Attach(std::function<void(const std::string&)> listener);  // UIManager in Start
  static void Detach();                                                   // UIManager OnDestroy
  // The last message shown (tests and the autoplay read it).
  static const std::string& LastText();
};

}  // namespace zoomix
