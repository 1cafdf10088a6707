// SdlMixerBackend: plays sounds on the sound device through SDL_mixer, one mixer channel per
// playing sound (32 channels). Pitch is done by resampling: a clip played at pitch p is converted
// once from p times its rate to the device rate (faster and higher, as a tape would), and each
// pitch is cached per clip in 1% steps, so the small random pitch spread of effects costs a few
// conversions per clip. A clip is decoded (Ogg Vorbis by SDL_mixer) and converted to the device
// format when a source takes it (Prepare), else at its first play. Open() fails (and AudioSystem
// falls back to silence) without a device.
#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace zoomix {

class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend() = default;
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  // Opens the device; false with the reason in `error`.
  bool Open(std::string* error);
  void Close();

  const char* name() const override { return "SDL_mixer"; }
  VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  void StopAll() override;
  void Prepare(const std::shared_ptr<const AudioClip>& clip) override;
  void ForgetClip(std::uint64_t clipId) override;

 private:
  struct Variant {
    std::vector<std::uint8_t> bytes;  // device format; the chunk points into it (empty at pitch 1: the base)
    Mix_Chunk* chunk = nullptr;
  };
  struct ClipData {
    std::vector<std::uint8_t> base;  // the clip at the device format and rate
    std::map<int, Variant> byPitch;  // key: pitch in hundredths
    bool failed = false;
  };
  struct Voice {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
  bool MakeBase(const AudioClip& clip, ClipData& data);
  bool Resample(const std::uint8_t* in, std::size_t size, int fromRate, std::vector<std::uint8_t>& out) const;
  const Voice* Find(VoiceId voice) const;

  bool open_ = false;
  int frequency_ = 0;
  Uint16 format_ = 0;
  int channels_ = 0;
  std::unordered_map<std::uint64_t, ClipData> clips_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextVoice_ = 0;
};

}  // namespace zoomix
