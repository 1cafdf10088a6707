// AnimationController: a frame-by-frame sprite player on a scene object (a hero's attack, a jail
// being hit, a jail breaking). LoadFrames sets the pictures, their pace in seconds per frame and a
// sound; StartAnimation plays them numberOfLoops times at a speed factor, then clears the picture
// and calls back.
//
//   attack->LoadFrames(frames, 0.08f, audio->GetFireUpAudio());
//   attack->StartAnimation(1.0f, [] { ... });
#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class SpriteRenderer;
struct Sound;

class AnimationController : public Component {
 public:
  std::int32_t numberOfLoops = 1;
  std::vector<SpritePtr> frames;
  float frameRate = 0.1f;  // seconds per frame
  std::int32_t currentImage = 0;
  std::int32_t currentLoop = 0;
  SpriteRenderer* animationSprite = nullptr;
  std::function<void()> onCompleteAction;
  const Sound* soundEffect = nullptr;

  void Awake() override;

  void LoadFrames(const std::vector<SpritePtr>& frameList, float fps, const Sound* audioEffect);
  // Plays from the first frame: the sound, then a frame step now and every frameRate / timeScale
  // seconds. A new start replaces a play under way (its callback is dropped).
  void StartAnimation(float timeScale, std::function<void()> onComplete);
  // One step of the player; false once the last loop has ended (picture cleared, callback run).
  bool FrameStep();
  bool IsPlaying() const { return play_.IsRunning(); }

 private:
  Routine Play(float interval);

  RoutineHandle play_;
};

}  // namespace zoomix
