#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace zoomix {

VoiceId SilentAudioBackend::Play(const std::shared_ptr<const AudioClip>& clip, float /*volume*/, float pitch,
                                 bool loop) {
  if (!clip) return 0;
  Voice v;
  v.startTime = Time::time();
  v.playTime = clip->length() / std::max(0.01f, pitch);
  v.loop = loop;
  // Finished sounds are forgotten now and then, so the table stays as small as what plays.
  if (voices_.size() > 64) std::erase_if(voices_, [this](const auto& kv) { return !IsPlaying(kv.first); });
  const VoiceId id = ++nextVoice_;
  voices_[id] = v;
  return id;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  return it->second.loop || Time::time() - it->second.startTime < it->second.playTime;
}

}  // namespace zoomix
