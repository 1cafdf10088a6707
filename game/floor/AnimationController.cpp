#include "game/floor/AnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioManager.h"

namespace zoomix {

void AnimationController::Awake() {
  if (!animationSprite) animationSprite = gameObject().GetComponent<SpriteRenderer>();
}

void AnimationController::LoadFrames(const std::vector<SpritePtr>& frameList, float fps, const Sound* audioEffect) {
  frames = frameList;
  frameRate = fps;
  soundEffect = audioEffect;
}

void AnimationController::StartAnimation(float timeScale, std::function<void()> onComplete) {
  StopCoroutine(play_);
  onCompleteAction = std::move(onComplete);
  currentImage = 0;
  currentLoop = 0;
  if (soundEffect) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(soundEffect);
  }
  // A zero or negative speed would never reach the next frame: play at the frames' own pace.
  const float interval = frameRate / (timeScale > 0.0f ? timeScale : 1.0f);
  if (!gameObject().activeInHierarchy()) {
    // An inactive player cannot run a routine: it ends at once, so its caller is never left waiting.
    while (FrameStep()) {
    }
    return;
  }
  if (FrameStep()) play_ = StartCoroutine(Play(interval));
}

bool AnimationController::FrameStep() {
  const auto count = static_cast<std::int32_t>(frames.size());
  if (currentImage >= count) {
    ++currentLoop;
    if (currentLoop >= numberOfLoops) {
      if (animationSprite) animationSprite->SetSprite(nullptr);
      std::function<void()> done = std::move(onCompleteAction);
      onCompleteAction = nullptr;
      if (done) done();
      return false;
    }
    currentImage = 0;
    return true;
  }
  if (animationSprite) animationSprite->SetSprite(frames[static_cast<std::size_t>(currentImage)]);
  ++currentImage;
  return true;
}

Routine AnimationController::Play(float interval) {
  for (;;) {
    co_await WaitForSeconds{interval};
    if (!FrameStep()) co_return;
  }
}

}  // namespace zoomix
