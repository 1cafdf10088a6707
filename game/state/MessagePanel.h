// MessagePanel: the one-line message for the player, shown by the main screen. Anyone below the
// screens calls Show; the main screen attaches itself as the listener while it exists. A message
// raised while no listener is attached (the screen comes up a few frames after the managers) is
// kept and handed over, in order, when the first listener attaches.
#pragma once
#include <functional>
#include <string>

namespace zoomix {

class MessagePanel {
 public:
  static void Show(const std::string& text);
  // Replaces the listener and hands it the messages kept so far.
  static void Attach(std::function<void(const std::string&)> listener);
  static void Detach();
  // The last message shown (tests and the autoplay read it).
  static const std::string& LastText();
  // Forgets the listener and every kept message (a fresh run of the game, in tests).
  static void Reset();
};

}  // namespace zoomix
