// PopupEffect: the pop animation panels open and close with. Opening sets the panel's scale to 0,
// grows it to 1.2 in 0.35 s, then settles it to 1 in 0.35 s; closing grows it from where it is to
// 1.2 in 0.35 s, shrinks it to 0 in 0.35 s, then runs the given action (typically hiding the panel).
// Each step uses the tween library's default ease. A new pop of the same panel replaces the one
// running: the replaced close's action does not run (the panel is being opened again), and a panel
// destroyed mid-close never runs it either.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Sequence.h"

namespace zoomix {

class PopupEffect : public Component {
 public:
  static constexpr float kOvershootScale = 1.2f;
  static constexpr float kStepSeconds = 0.35f;

  void EnablePopupEffect(GameObject* panel);
  void DisablePopupEffect(GameObject* panel, std::function<void()> action = nullptr);

 private:
  struct Running {
    Handle<GameObject> panel;
    Sequence sequence;
  };
  void Replace(GameObject* panel, Sequence sequence);

  std::vector<Running> running_;
};

}  // namespace zoomix
