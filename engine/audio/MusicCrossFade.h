// MusicCrossFade: music on two sources of its object, changed with a cross-fade: the playing music
// fades out and stops while the new one starts from silence and fades up to its volume, both over
// the same time on the game clock. A change during a fade takes over from the volumes reached: the
// louder of the two fading pieces fades out from there, the quieter stops for the new music.
//
//   auto* music = go->AddComponent<MusicCrossFade>();
//   music->CrossFadeTo(AudioClip::Load("BGM1"), 2.0f, 0.9f);
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace zoomix {

class AudioSource;

class MusicCrossFade : public Component {
 public:
  void Awake() override;
  void Update() override;

  // `clip` may be null: the music only fades out. The new music plays at `pitch` from its start.
  void CrossFadeTo(AudioClipPtr clip, float seconds, float volume = 1.0f, float pitch = 1.0f);
  void SetOutputGroup(AudioMixerGroupPtr group);
  // The source playing (or fading in) the current music.
  AudioSource* current() const { return sources_[current_]; }
  bool isFading() const { return fading_; }

 private:
  AudioSource* sources_[2] = {nullptr, nullptr};
  AudioMixerGroupPtr group_;
  int current_ = 0;
  float fadeSeconds_ = 0.0f;
  float elapsed_ = 0.0f;
  float inTarget_ = 1.0f;
  float outStart_ = 0.0f;
  float inStart_ = 0.0f;
  bool fading_ = false;
};

}  // namespace zoomix
