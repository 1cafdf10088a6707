// SilentAudioBackend: plays nothing, tracks everything (see AudioBackend).
#pragma once
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace zoomix {

class SilentAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "silent"; }
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override { voices_.erase(voice); }
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId /*voice*/, float /*volume*/) override {}
  void StopAll() override { voices_.clear(); }

 private:
  struct Voice {
    float startTime = 0.0f;  // game clock
    float playTime = 0.0f;   // seconds the sound lasts at its pitch
    bool loop = false;
  };
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = 0;
};

}  // namespace zoomix
