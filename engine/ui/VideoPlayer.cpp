/*
 * Keeps a clip time in seconds and turns it into a frame index on each update while playing. Every
 * change of picture goes through Show, which clamps the index and hands the sprite to the Image on
 * the same object, if there is one.
 */
#include "engine/ui/VideoPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace zoomix {

void VideoPlayer::SetClip(std::vector<SpritePtr> frames, float frameRate) {
  frames_ = std::move(frames);
  frameRate_ = frameRate > 0.0f ? frameRate : 12.0f;
  time_ = 0.0f;
  Show(0);
}

float VideoPlayer::length() const { return static_cast<float>(frames_.size()) / frameRate_; }

void VideoPlayer::Play() {
  if (playing_) return;
  playing_ = true;
  Show(frame_);
}

void VideoPlayer::Stop() {
  playing_ = false;
  time_ = 0.0f;
  Show(0);
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += Time::deltaTime();
  const float len = length();
  // An empty clip has length 0, so even a looping one takes the stopping branch and len is never a
  // zero divisor.
  if (frames_.empty() || time_ >= len) {
    if (isLooping && len > 0.0f) {
      // Drops whole laps but keeps the remainder: with a 2 s clip, 4.5 s becomes 0.5 s.
      time_ -= len * static_cast<float>(static_cast<int>(time_ / len));
    } else {
      playing_ = false;
      time_ = len;
      Show(static_cast<int>(frames_.size()) - 1);
      loopPointReached.Invoke(this);
      return;
    }
    loopPointReached.Invoke(this);
  }
  Show(static_cast<int>(time_ * frameRate_));
}

void VideoPlayer::Show(int frame) {
  if (frames_.empty()) {
    frame_ = 0;
    return;
  }
  frame_ = std::clamp(frame, 0, static_cast<int>(frames_.size()) - 1);
  if (Image* image = gameObject().GetComponent<Image>()) image->SetSprite(frames_[static_cast<std::size_t>(frame_)]);
}

}  // namespace zoomix
