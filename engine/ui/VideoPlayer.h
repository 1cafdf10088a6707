// VideoPlayer: plays a clip (a list of frames at a frame rate) into the Image on its object, on
// the game clock. A clip that is not looping stops on its last frame and raises loopPointReached
// once; a looping clip raises it each time it wraps. The game's splash animation is such a clip;
// the frames are baked pictures, so the same clip plays headless and in a window.
//
//   VideoPlayer* video = object->AddComponent<VideoPlayer>();
//   video->SetClip(frames, 12.0f);
//   video->loopPointReached.AddListener([](VideoPlayer*) { ... });
//   video->Play();
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Image;

class VideoPlayer : public Component {
 public:
  void SetClip(std::vector<SpritePtr> frames, float frameRate);
  const std::vector<SpritePtr>& clip() const { return frames_; }
  float frameRate() const { return frameRate_; }
  bool isLooping = false;
  // Starts from the clip's first frame when stopped; a paused player goes on where it was.
  void Play();
  void Pause() { playing_ = false; }
  void Stop();
  bool isPlaying() const { return playing_; }
  // The frame shown now (0-based), and the clip's length in seconds.
  int frame() const { return frame_; }
  float length() const;
  // Raised when a clip reaches its end (every wrap of a looping one).
  Event<VideoPlayer*> loopPointReached;

  void Update() override;

 private:
  void Show(int frame);
  std::vector<SpritePtr> frames_;
  float frameRate_ = 12.0f;
  float time_ = 0.0f;
  int frame_ = 0;
  bool playing_ = false;
};

}  // namespace zoomix
