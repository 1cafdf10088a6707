/*
 * Passes messages to one listener and keeps them while none is attached. Attach replays the kept
 * ones in order. The state is shared by the whole program until Reset clears it.
 */
#include "game/state/MessagePanel.h"

#include <utility>
#include <vector>

namespace zoomix {
namespace {

struct PanelState {
  std::function<void(const std::string&)> listener;
  std::vector<std::string> kept;
  std::string last;
};

PanelState& State() {
  static PanelState state;
  return state;
}

}  // namespace

void MessagePanel::Show(const std::string& text) {
  PanelState& state = State();
  state.last = text;
  if (state.listener) {
    // A copy: the listener may detach itself while it shows the text.
    auto listener = state.listener;
    listener(text);
  } else {
    state.kept.push_back(text);
  }
}

void MessagePanel::Attach(std::function<void(const std::string&)> listener) {
  PanelState& state = State();
  // The listener must be in place before the replay, or Show would put each text back into the
  // kept list.
  state.listener = std::move(listener);
  // The loop runs over a list moved out of the state, because Show appends to state.kept if the
  // listener detaches midway; the remaining texts then wait for the next Attach.
  std::vector<std::string> kept = std::move(state.kept);
  state.kept.clear();
  for (const std::string& text : kept) Show(text);
}

void MessagePanel::Detach() { State().listener = nullptr; }

const std::string& MessagePanel::LastText() { return State().last; }

void MessagePanel::Reset() {
  State().listener = nullptr;
  State().kept.clear();
  State().last.clear();
}

}  // namespace zoomix
