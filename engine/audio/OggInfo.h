// OggInfo: the channel count, sample rate and length of an Ogg Vorbis file, read from its first
// (identification) and last pages without decoding the sound.
#pragma once
#include <cstdint>
#include <vector>

namespace zoomix {

struct OggInfo {
  int channels = 0;
  int frequency = 0;
  float length = 0.0f;  // seconds
};

// False when the bytes are not an Ogg Vorbis stream.
bool ReadOggInfo(const std::vector<std::uint8_t>& bytes, OggInfo& out);

}  // namespace zoomix
