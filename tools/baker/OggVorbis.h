// OggVorbis: encodes a mono synthesiser buffer as an Ogg Vorbis file in memory (libvorbisenc,
// variable bit rate). The same samples give the same bytes: the stream's serial number is fixed
// and the encoder uses no clock or random numbers.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/baker/Synth.h"

namespace bake {

// `quality` is Vorbis's VBR quality, -0.1 (smallest) to 1.0 (best). Throws std::runtime_error
// when the encoder refuses the rate or the quality.
std::vector<std::uint8_t> EncodeOggVorbis(const Buffer& b, float quality);

}  // namespace bake
