// AppEvents: turns window and system events into the game's pause and focus notifications in the
// order the game relies on: focus lost, then pause; resume, then focus gained; nothing at launch
// (the app starts focused and running) and nothing twice in a row.
#pragma once
#include <functional>

namespace zoomix {

class AppEvents {
 public:
  using Notify = std::function<void(bool)>;
  // Defaults send to Engine::SendApplicationPause / SendApplicationFocus.
  AppEvents();
  AppEvents(Notify pause, Notify focus);

  void FocusLost();
  void FocusGained();
  // Minimised, or the system sent the app to the background.
  void EnteredBackground();
  // Restored, or back in the foreground.
  void EnteredForeground();

  bool paused() const { return paused_; }
  bool focused() const { return focused_; }

 private:
  Notify pause_;
  Notify focus_;
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace zoomix
