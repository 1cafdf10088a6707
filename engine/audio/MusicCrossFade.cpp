#include "engine/audio/MusicCrossFade.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zoomix {

void MusicCrossFade::Awake() {
  for (auto& s : sources_) {
    s = gameObject().AddComponent<AudioSource>();
    s->SetLoop(true);
    s->SetOutputGroup(group_);
  }
}

void MusicCrossFade::SetOutputGroup(AudioMixerGroupPtr group) {
  // Kept for Awake too: a fader built inside a template is routed before its sources exist.
  group_ = std::move(group);
  for (auto* s : sources_) {
    if (s) s->SetOutputGroup(group_);
  }
}

void MusicCrossFade::CrossFadeTo(AudioClipPtr clip, float seconds, float volume, float pitch) {
  if (!sources_[0]) return;
  // During a fade both sources sound; the quieter one gives way to the new music and the louder
  // fades out from where it is, so a quick second change never cuts off the music still heard.
  int outIndex = current_;
  AudioSource* other = sources_[1 - current_];
  if (fading_ && other->isPlaying() && other->volume() > sources_[current_]->volume()) outIndex = 1 - current_;
  AudioSource* out = sources_[outIndex];
  current_ = 1 - outIndex;
  AudioSource* in = sources_[current_];
  in->Stop();
  in->SetClip(std::move(clip));
  in->SetVolume(0.0f);
  in->SetPitch(pitch);
  if (in->clip()) in->Play();
  outStart_ = out->volume();
  inStart_ = 0.0f;
  inTarget_ = std::clamp(volume, 0.0f, 1.0f);
  fadeSeconds_ = std::max(0.0f, seconds);
  elapsed_ = 0.0f;
  fading_ = true;
  ResumeUpdate();
  if (fadeSeconds_ <= 0.0f) Update();
}

void MusicCrossFade::Update() {
  // Between fades the frame passes leave it alone until the next CrossFadeTo.
  if (!fading_) {
    PauseUpdate();
    return;
  }
  elapsed_ += fadeSeconds_ > 0.0f ? Time::deltaTime() : 0.0f;
  const float f = fadeSeconds_ > 0.0f ? std::min(1.0f, elapsed_ / fadeSeconds_) : 1.0f;
  AudioSource* in = sources_[current_];
  AudioSource* out = sources_[1 - current_];
  in->SetVolume(inStart_ + (inTarget_ - inStart_) * f);
  out->SetVolume(outStart_ * (1.0f - f));
  if (f >= 1.0f) {
    out->Stop();
    fading_ = false;
    PauseUpdate();
  }
}

}  // namespace zoomix
