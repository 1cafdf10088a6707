/*
 * Turns sound files and raw float samples into shared AudioClip objects. Load answers from the
 * cache when it can, else looks for the file and hands it to FromFile, which picks the format by
 * the first bytes rather than the extension: Ogg data is kept as it is, the rest must decode as
 * WAV. Each clip gets its own id, which its destructor reports to AudioSystem.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OggInfo.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace zoomix {
namespace {

// The map shares ownership, so a cached clip outlives its last user until UnloadAll.
std::map<std::string, AudioClipPtr>& Cache() {
  static auto* cache = new std::map<std::string, AudioClipPtr>();  // never destroyed (see AudioSystem)
  return *cache;
}

std::uint64_t NextClipId() {
  static std::uint64_t next = 0;
  return ++next;
}

// Gives nullopt when the file cannot be opened or read in full. An empty file, or one whose size
// SDL cannot tell, gives an empty vector instead.
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  const Sint64 size = SDL_RWsize(rw);
  std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
  const std::size_t got = bytes.empty() ? 0 : SDL_RWread(rw, bytes.data(), 1, bytes.size());
  SDL_RWclose(rw);
  if (got != bytes.size()) return std::nullopt;
  return bytes;
}

// WAV bytes to 16-bit PCM at the file's own rate and channel count.
bool DecodeWav(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& pcm, int& channels, int& frequency,
               std::string& reason) {
  SDL_AudioSpec wavFormat{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL close rw, whether or not the load succeeds.
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length)) {
    reason = SDL_GetError();
    return false;
  }
  SDL_AudioCVT cvt{};
  // Rate and channels are the same on both sides, so only the sample format can change. The result
  // is 0 when the data already is 16-bit in native byte order, and the conversion is then skipped.
  const int built = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, wavFormat.channels, wavFormat.freq);
  if (built < 0) {
    reason = SDL_GetError();
    SDL_FreeWAV(buffer);
    return false;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
  // samples end as 2000.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(1, cvt.len_mult));
  std::copy(buffer, buffer + length, work.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (built > 0 && SDL_ConvertAudio(&cvt) < 0) {
    reason = SDL_GetError();
    return false;
  }
  const int outBytes = built > 0 ? cvt.len_cvt : static_cast<int>(length);
  pcm.assign(static_cast<std::size_t>(outBytes) / sizeof(std::int16_t), 0);
  std::copy(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(pcm.size() * sizeof(std::int16_t)),
            reinterpret_cast<Uint8*>(pcm.data()));
  channels = wavFormat.channels;
  frequency = wavFormat.freq;
  return true;
}

// Sound names come from the game's own settings; anything that could leave the sounds folder is refused.
bool SafeName(const std::string& name) {
  // A slash further in is allowed, so "ui/click" reaches a subfolder; ".." is refused anywhere,
  // even in "a..b".
  return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos && name.find('\\') == std::string::npos;
}

}  // namespace

AudioClip::AudioClip() : id_(NextClipId()) {}

AudioClip::~AudioClip() { AudioSystem::ForgetClip(id_); }

AudioClipPtr AudioClip::Load(const std::string& name) {
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  if (!SafeName(name)) {
    Log::Warning("Sound \"" + name + "\": not a valid sound name; it stays silent");
    return nullptr;
  }
  const std::string base = Paths::AssetsDir() + "/sounds/" + name;
  // The empty extension comes first, for names that carry their own. The first file that exists
  // decides: if it is broken, the later extensions are not tried.
  for (const char* ext : {"", ".ogg", ".wav"}) {
    const std::string path = base + ext;
    if (!Files::Exists(path)) continue;
    AudioClipPtr clip = FromFile(name, path);
    // Failures are not cached, so the next Load of that name reads the disk and logs again.
    if (clip) Cache()[name] = clip;
    return clip;
  }
  Log::Error("Sound file not found: " + base + ".ogg (or .wav); the sound stays silent");
  return nullptr;
}

AudioClipPtr AudioClip::FromFile(const std::string& name, const std::string& path) {
  std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(path);
  if (!bytes) {
    Log::Error("Sound file unreadable: " + path + "; the sound stays silent");
    return nullptr;
  }
  AudioClipPtr clip(new AudioClip());
  clip->name_ = name;
  if (bytes->size() >= 4 && std::equal(bytes->begin(), bytes->begin() + 4, "OggS")) {
    OggInfo ogg;
    if (!ReadOggInfo(*bytes, ogg) || ogg.length <= 0.0f) {
      Log::Error("Sound file broken: " + path +
                 " (not a whole Ogg Vorbis stream: no Vorbis header or no sound after it); the sound stays silent");
      return nullptr;
    }
    clip->channels_ = ogg.channels;
    clip->frequency_ = ogg.frequency;
    clip->length_ = ogg.length;
    // Moving empties the byte buffer, so this has to follow ReadOggInfo.
    clip->encoded_ = std::move(*bytes);
    return clip;
  }
  std::string reason;
  if (!DecodeWav(*bytes, clip->pcm_, clip->channels_, clip->frequency_, reason)) {
    Log::Error("Sound file unreadable: " + path + " (not a WAV or Ogg Vorbis file: " + reason +
               "); the sound stays silent");
    return nullptr;
  }
  // A frame is one sample for every channel: 88200 stereo samples make 44100 frames, one second at
  // 44100 Hz.
  const std::size_t frames = clip->pcm_.size() / static_cast<std::size_t>(std::max(1, clip->channels_));
  clip->length_ = static_cast<float>(frames) / static_cast<float>(std::max(1, clip->frequency_));
  return clip;
}

AudioClipPtr AudioClip::FromSamples(std::string name, const std::vector<float>& samples, int channels, int frequency) {
  AudioClipPtr clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->channels_ = std::max(1, channels);
  clip->frequency_ = std::max(1, frequency);
  clip->pcm_.resize(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Clamping first keeps the product within 16 bits: 0.5 becomes 16384, and 3.0 becomes 32767
    // instead of overflowing.
    clip->pcm_[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  }
  clip->length_ = static_cast<float>(samples.size() / static_cast<std::size_t>(clip->channels_)) /
                  static_cast<float>(clip->frequency_);
  return clip;
}

// A later Load of the same name reads the file again and makes a separate clip with a new id.
void AudioClip::UnloadAll() { Cache().clear(); }

}  // namespace zoomix
