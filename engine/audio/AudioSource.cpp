/*
 * Starts, stops and adjusts one voice on whichever backend AudioSystem currently offers. Play
 * stores the voice id together with the backend that issued it, and later calls compare that
 * pointer with the current backend before using the id. The volume, mute and group setters store
 * their value and go through RefreshVolume, which sends the product only when it changed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace zoomix {

AudioSource::AudioSource() { AudioSystem::AddSource(this); }

AudioSource::~AudioSource() {
  Stop();
  AudioSystem::RemoveSource(this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  clip_ = std::move(clip);
  if (clip_) AudioSystem::Backend().Prepare(clip_);
}

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  RefreshVolume();
}

void AudioSource::SetMute(bool on) {
  mute_ = on;
  RefreshVolume();
}

void AudioSource::SetOutputGroup(AudioMixerGroupPtr group) {
  group_ = std::move(group);
  RefreshVolume();
}

float AudioSource::effectiveVolume() const {
  if (mute_) return 0.0f;
  return volume_ * (group_ ? group_->effectiveVolume() : 1.0f);
}

void AudioSource::Play() {
  // Stopping comes before the clip check, so Play also ends the old sound when the clip has been
  // cleared.
  Stop();
  if (!clip_) return;
  AudioBackend& backend = AudioSystem::Backend();
  // Recorded as already sent: 0.5 in a group at 0.5 starts at 0.25, and RefreshVolume then waits
  // for a different product.
  sentVolume_ = effectiveVolume();
  voice_ = backend.Play(clip_, sentVolume_, pitch_, loop_);
  voiceBackend_ = voice_ ? &backend : nullptr;
}

void AudioSource::Stop() {
  // A voice of a backend that has since been replaced is already gone.
  if (voice_ && voiceBackend_ == &AudioSystem::Backend()) voiceBackend_->Stop(voice_);
  voice_ = 0;
  voiceBackend_ = nullptr;
}

bool AudioSource::isPlaying() const {
  return voice_ && voiceBackend_ == &AudioSystem::Backend() && voiceBackend_->IsPlaying(voice_);
}

void AudioSource::RefreshVolume() {
  if (!voice_ || voiceBackend_ != &AudioSystem::Backend()) return;
  const float v = effectiveVolume();
  if (v == sentVolume_) return;
  sentVolume_ = v;
  voiceBackend_->SetVolume(voice_, v);
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace zoomix
