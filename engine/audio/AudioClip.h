// AudioClip: one sound's data. Loaded by name from Paths::AssetsDir()/sounds ("OPENBASKET" finds
// OPENBASKET, OPENBASKET.ogg or OPENBASKET.wav there) or made from samples in memory. WAV files are
// decoded to 16-bit PCM at load; OGG files are kept encoded and decoded by the sound device when it
// is there (their length is read from the file either way). Clips are shared and cached by name.
// A missing, unreadable or broken file is a logged error naming the file, and Load returns nullptr:
// a source without a clip stays silent.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zoomix {

class AudioClip {
 public:
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // A clip read from a file path (WAV or OGG); nullptr with a logged error when it cannot be read.
  static std::shared_ptr<AudioClip> FromFile(const std::string& name, const std::string& path);
  // Interleaved samples in -1..1.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples, int channels,
                                                int frequency);
  // Forgets the clips cached by Load (tests; sounds in use stay alive with their users).
  static void UnloadAll();

  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  std::uint64_t id() const { return id_; }
  float length() const { return length_; }  // seconds at pitch 1
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // 16-bit interleaved PCM (WAV and in-memory clips), else empty.
  const std::vector<std::int16_t>& pcm() const { return pcm_; }
  // The encoded file (OGG clips), else empty.
  const std::vector<std::uint8_t>& encoded() const { return encoded_; }
  bool isEncoded() const { return !encoded_.empty(); }

 private:
  AudioClip();

  std::string name_;
  std::uint64_t id_ = 0;
  float length_ = 0.0f;
  int channels_ = 0;
  int frequency_ = 0;
  std::vector<std::int16_t> pcm_;
  std::vector<std::uint8_t> encoded_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace zoomix
