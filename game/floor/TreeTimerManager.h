// TreeTimerManager: the tree's countdown, shown for about five seconds when an unripe tree is
// tapped: a bar that fills as the tree ripens and the time since the last harvest. One display at
// a time, hidden as soon as the tree is ripe or another world is on screen. Reached through
// Instance().
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Image;
class Text;
class Tree;

class TreeTimerManager : public Component, public Singleton<TreeTimerManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { ReleaseInstance(); }

  Image* sliderTimer = nullptr;
  Text* textTimer = nullptr;

  void StartTimer(std::int32_t worldIdx, Tree* tree);
  bool Showing() const;
  // "HH:MM:SS" of a tick count.
  static std::string FormatElapsed(std::int64_t ticks);

 private:
  Routine Display(std::int32_t worldIdx, Tree* tree);
  RoutineHandle display_;
};

}  // namespace zoomix
