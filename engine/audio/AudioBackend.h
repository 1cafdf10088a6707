// AudioBackend: where sounds go. The SDL_mixer backend plays them on the sound device; the silent
// backend plays nothing but keeps the same bookkeeping (a sound "plays" for its length divided by
// its pitch on the game clock, a looping one until stopped), so game logic runs the same with no
// device, headless and in tests. AudioSystem picks one.
#pragma once
#include <cstdint>
#include <memory>

namespace zoomix {

class AudioClip;

using VoiceId = std::uint64_t;  // 0 = nothing playing

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts the clip from its beginning; 0 when it could not be started.
  virtual VoiceId Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;  // 0..1
  virtual void StopAll() = 0;
  // Readies the clip to start at once: the device backend decodes and converts it to the device's
  // format here, at load, instead of in the frame that first plays it. Failures are logged then.
  virtual void Prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
  // The clip is going away: drop anything made from it.
  virtual void ForgetClip(std::uint64_t /*clipId*/) {}
};

}  // namespace zoomix
