/*
 * Turns clips into SDL_mixer chunks and plays each on a free channel. A clip is first converted to
 * a base in the device's format, from which ChunkFor derives one cached chunk per pitch step; Play
 * starts that chunk and records channel and chunk under a new voice id. Later calls look the id up
 * and check that the channel still holds the recorded chunk. Chunks point into buffers kept in
 * clips_, so a chunk has to be freed before its clip entry goes.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace zoomix {
namespace {

// Also the bound of the channel scan in ForgetClip, which has to cover every allocated channel.
constexpr int kMixChannels = 32;

// Rounds to hundredths, so 1.004 gives 100 and shares the base while 1.006 gives 101. The floor of
// 1 keeps zero and negative pitches from producing a zero or negative rate.
int PitchKey(float pitch) { return std::max(1, static_cast<int>(std::lround(pitch * 100.0f))); }

}  // namespace

SdlMixerBackend::~SdlMixerBackend() { Close(); }

bool SdlMixerBackend::Open(std::string* error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    // Undone here because open_ is still false, so Close would return without doing it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The device may run at another rate or format than the one requested; all conversions aim at
  // the values read back here.
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  Mix_AllocateChannels(kMixChannels);
  // The music and most effects are baked as Ogg Vorbis: without its decoder they would all be
  // silent, so that is said once here rather than for every sound.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
    Log::Error(std::string("Audio: SDL_mixer cannot decode Ogg Vorbis (") + Mix_GetError() +
               "); sounds baked as OGG stay silent");
  }
  open_ = true;
  return true;
}

void SdlMixerBackend::Close() {
  if (!open_) return;
  // Playback ends first, then the chunks are freed, and only then the buffers they point into.
  Mix_HaltChannel(-1);
  for (auto& [id, data] : clips_) {
    for (auto& [key, v] : data.byPitch) Mix_FreeChunk(v.chunk);
  }
  clips_.clear();
  voices_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

bool SdlMixerBackend::Resample(const std::uint8_t* in, std::size_t size, int fromRate,
                               std::vector<std::uint8_t>& out) const {
  SDL_AudioStream* stream = SDL_NewAudioStream(format_, static_cast<Uint8>(channels_), fromRate, format_,
                                               static_cast<Uint8>(channels_), frequency_);
  if (!stream) return false;
  // The flush makes the stream give out the tail it would otherwise hold back while waiting for
  // more input.
  bool ok = SDL_AudioStreamPut(stream, in, static_cast<int>(size)) == 0 && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    out.resize(static_cast<std::size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
    ok = SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size())) >= 0;
  }
  SDL_FreeAudioStream(stream);
  return ok;
}

bool SdlMixerBackend::MakeBase(const AudioClip& clip, ClipData& data) {
  if (clip.isEncoded()) {
    // SDL_mixer decodes the file straight to the device format.
    SDL_RWops* rw = SDL_RWFromConstMem(clip.encoded().data(), static_cast<int>(clip.encoded().size()));
    // The 1 hands rw over to SDL_mixer, which closes it whether or not decoding succeeds.
    Mix_Chunk* decoded = Mix_LoadWAV_RW(rw, 1);
    if (!decoded) {
      Log::Error("Sound \"" + clip.name() + "\": cannot be decoded (" + Mix_GetError() + "); it stays silent");
      return false;
    }
    // Copied into the base so that decoded and raw clips are cached and resampled the same way
    // afterwards.
    data.base.assign(decoded->abuf, decoded->abuf + decoded->alen);
    Mix_FreeChunk(decoded);
    return true;
  }
  // One stream changes rate, channel count and sample format together: a second of 24000 Hz mono
  // (48000 bytes) becomes about 192000 bytes on a 48000 Hz stereo 16-bit device.
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), clip.frequency(),
                                               format_, static_cast<Uint8>(channels_), frequency_);
  if (!stream) return false;
  const int bytes = static_cast<int>(clip.pcm().size() * sizeof(std::int16_t));
  bool ok = SDL_AudioStreamPut(stream, clip.pcm().data(), bytes) == 0 && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    data.base.resize(static_cast<std::size_t>(std::max(0, SDL_AudioStreamAvailable(stream))));
    ok = SDL_AudioStreamGet(stream, data.base.data(), static_cast<int>(data.base.size())) >= 0;
  }
  SDL_FreeAudioStream(stream);
  if (!ok) Log::Error("Sound \"" + clip.name() + "\": cannot be converted (" + SDL_GetError() + "); it stays silent");
  return ok;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip, float pitch) {
  // Creates the entry on first use, so that a failure has a place to be remembered.
  ClipData& data = clips_[clip.id()];
  if (data.failed) return nullptr;
  if (data.base.empty() && !MakeBase(clip, data)) {
    // Later plays return at the check above instead of decoding and logging again, until the entry
    // is dropped by ForgetClip or Close.
    data.failed = true;
    return nullptr;
  }
  const int key = PitchKey(pitch);
  auto it = data.byPitch.find(key);
  if (it != data.byPitch.end()) return it->second.chunk;
  Variant v;
  // At pitch 1 the chunk plays the base itself: a copy would double the memory of every music
  // piece (tens of megabytes decoded). The base is never changed once made, so it stays put.
  const std::vector<std::uint8_t>* samples = &data.base;
  if (key != 100) {
    // The base is declared to have a higher or lower rate than it has. At 48000 Hz and key 150 it
    // is read as 72000 Hz, leaving two thirds of the samples, which play 1.5 times as fast.
    if (!Resample(data.base.data(), data.base.size(), frequency_ * key / 100, v.bytes)) return nullptr;
    samples = &v.bytes;
  }
  if (samples->empty()) return nullptr;
  // SDL_mixer does not copy these samples, and freeing the chunk leaves them alone: the vector
  // owns them and must outlive the chunk.
  v.chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(samples->data()), static_cast<Uint32>(samples->size()));
  if (!v.chunk) return nullptr;
  Mix_Chunk* chunk = v.chunk;
  data.byPitch.emplace(key, std::move(v));  // moving the vector keeps its buffer, so the chunk stays valid
  return chunk;
}

VoiceId SdlMixerBackend::Play(const std::shared_ptr<const AudioClip>& clip, float volume, float pitch, bool loop) {
  if (!open_ || !clip) return 0;
  Mix_Chunk* chunk = ChunkFor(*clip, pitch);
  if (!chunk) return 0;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: this sound is dropped
  // A channel keeps the volume of its previous sound, so each voice sets its own; 0.5 becomes 64
  // of 128.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // The channel now belongs to this voice only.
  std::erase_if(voices_, [channel](const auto& kv) { return kv.second.channel == channel; });
  // Ids start at 1, leaving 0 for no voice, and Close does not reset the count, so an old id does
  // not match a later voice.
  const VoiceId id = ++nextVoice_;
  voices_[id] = Voice{channel, chunk};
  return id;
}

const SdlMixerBackend::Voice* SdlMixerBackend::Find(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

void SdlMixerBackend::Stop(VoiceId voice) {
  if (const Voice* v = Find(voice)) {
    if (Mix_GetChunk(v->channel) == v->chunk) Mix_HaltChannel(v->channel);
    voices_.erase(voice);
  }
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = Find(voice);
  // SDL_mixer still reports a channel's last chunk after it has finished, so the chunk alone does
  // not show that it sounds.
  return v && Mix_Playing(v->channel) && Mix_GetChunk(v->channel) == v->chunk;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
  if (const Voice* v = Find(voice); v && Mix_GetChunk(v->channel) == v->chunk) {
    Mix_Volume(v->channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
}

void SdlMixerBackend::StopAll() {
  if (open_) Mix_HaltChannel(-1);
  voices_.clear();
}

void SdlMixerBackend::Prepare(const std::shared_ptr<const AudioClip>& clip) {
  // Only the pitch 1 chunk is made ahead; another pitch is still resampled at its first play.
  if (open_ && clip) ChunkFor(*clip, 1.0f);
}

void SdlMixerBackend::ForgetClip(std::uint64_t clipId) {
  auto it = clips_.find(clipId);
  if (it == clips_.end()) return;
  for (auto& [key, v] : it->second.byPitch) {
    // A channel still playing the chunk is halted before the chunk goes.
    for (int c = 0; c < kMixChannels; ++c) {
      if (Mix_GetChunk(c) == v.chunk) Mix_HaltChannel(c);
    }
    Mix_FreeChunk(v.chunk);
  }
  // The sample buffers go last, once no chunk points into them.
  clips_.erase(it);
}

}  // namespace zoomix
