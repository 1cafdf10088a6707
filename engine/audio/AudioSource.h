// AudioSource: a component that plays one clip: volume, pitch, loop, mute, an optional mixer group.
// Play starts the clip from the beginning (a sound already playing restarts); Stop ends it;
// isPlaying is true while it sounds (with the silent backend, for its length on the game clock).
// Volume, mute and the group's volume apply at once to a playing sound; pitch applies from the next
// Play. A source without a clip plays nothing. Deactivating or destroying the object stops it.
#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace zoomix {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  // The backend readies the clip now, so its first Play does not decode in the middle of a frame.
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p) { pitch_ = p > 0.01f ? p : 0.01f; }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  bool mute() const { return mute_; }
  void SetMute(bool on);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  const AudioMixerGroupPtr& outputGroup() const { return group_; }
  void SetOutputGroup(AudioMixerGroupPtr group);

  void Play();
  void Stop();
  bool isPlaying() const;

  // Pushes the volume to the playing sound (AudioSystem calls it each frame for mixer changes).
  void RefreshVolume();
  float effectiveVolume() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioClipPtr clip_;
  AudioMixerGroupPtr group_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = false;
  VoiceId voice_ = 0;
  float sentVolume_ = -1.0f;
  AudioBackend* voiceBackend_ = nullptr;  // the backend the voice was started on
};

}  // namespace zoomix
