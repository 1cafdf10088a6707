// Tree: the tree of one world. It ripens a fixed time after the scene starts or after its last
// harvest (the time is not saved), wobbles while ripe and on screen, and pays its gold (by the
// world's tree level) when tapped ripe; a tap before that shows the tree timer for a few seconds.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

namespace zoomix {

class SpriteRenderer;
struct TreeData;

class Tree : public Component, public IPointerHandler {
 public:
  SpriteRenderer* spriteRenderer = nullptr;
  std::int64_t finishedTime = 0;
  bool isFull = false;

  void Start() override;
  void OnDestroy() override;

  std::int32_t WorldIndex() const { return worldIndex_; }
  void SetWorldIndex(std::int32_t worldIdx) { worldIndex_ = worldIdx; }
  void ResetTree();
  float GetGold() const;
  float GetInterval() const;
  bool IsFullCondition();
  // The harvest (ripe) or the timer display (not yet).
  void OnPointerUp(const PointerEventData& e) override;
  // Pays the ripe tree as a tap does; false when it is not ripe.
  bool Harvest();

 private:
  const TreeData* Data() const;
  std::int32_t TreeLevel() const;
  Routine RipenessCheck();
  // One wobble of the ripe tree (a punch of its picture's scale).
  void Wobble();
  bool OnScreen() const;

  static constexpr float kWobbleSeconds = 2.0f;
  static constexpr float kOffScreenLook = 0.5f;  // how often a ripe tree off screen looks again

  std::int32_t worldIndex_ = 0;
  Tween wobble_;
  RoutineHandle check_;
  ListenerId levelListener_ = 0;
};

}  // namespace zoomix
