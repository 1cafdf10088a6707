// AppEvents: the pause and focus state machine.
#include "engine/app/AppEvents.h"

#include "engine/core/Engine.h"

namespace zoomix {

AppEvents::AppEvents()
    : AppEvents([](bool p) { Engine::SendApplicationPause(p); }, [](bool f) { Engine::SendApplicationFocus(f); }) {}

AppEvents::AppEvents(Notify pause, Notify focus) : pause_(std::move(pause)), focus_(std::move(focus)) {}

void AppEvents::FocusLost() {
  if (!focused_) return;
  focused_ = false;
  focus_(false);
}

void AppEvents::FocusGained() {
  // Some systems give focus back before they report the restore: resume first.
  EnteredForeground();
  if (focused_) return;
  focused_ = true;
  focus_(true);
}

void AppEvents::EnteredBackground() {
  FocusLost();
  if (paused_) return;
  paused_ = true;
  pause_(true);
}

void AppEvents::EnteredForeground() {
  if (!paused_) return;
  paused_ = false;
  pause_(false);
}

}  // namespace zoomix
