// LoopWhileActive: an endless tween on its object that runs only while the object is active in the
// hierarchy. A loop kept by a hidden object (a pointing hand between lessons) would be stepped every
// frame for nothing for the rest of the game; this one starts when the object shows and stops when
// it hides, putting the object back where it found it (local position, rotation and scale) so every
// show starts from the same place instead of from wherever the last one was cut off.
//   go.AddComponent<LoopWhileActive>()->SetLoop([](Transform& t) {
//     return Tweens::Scale(t, 1.08f, 0.6f).SetLoops(-1, LoopType::Yoyo);
//   });
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace zoomix {

class LoopWhileActive : public Component {
 public:
  using Maker = std::function<Tween(Transform&)>;

  // The loop to run; it starts at once when the object is shown.
  void SetLoop(Maker make);
  bool running() const { return loop_.IsActive(); }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Begin();
  void End();

  Maker make_;
  Tween loop_;
  bool saved_ = false;
  Vector3 position_{};
  Vector3 euler_{};
  Vector3 scale_{1, 1, 1};
};

}  // namespace zoomix
