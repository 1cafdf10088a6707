// Ogg Vorbis encoding of the baked sounds.
#include "tools/baker/OggVorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bake {
namespace {

// Every file is a stream of its own, so one fixed serial number keeps the bytes reproducible.
constexpr int kStreamSerial = 0x5a4d4958;
constexpr std::size_t kChunk = 4096;  // samples handed to the encoder at a time

// The libvorbis and libogg states of one encode, released in reverse order of creation.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  bool dspReady = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (dspReady) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every finished block through the encoder into pages.
void Drain(Encoder& e, std::vector<std::uint8_t>& out) {
  ogg_packet packet{};
  ogg_page page{};
  while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
    vorbis_analysis(&e.block, nullptr);
    vorbis_bitrate_addblock(&e.block);
    while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
      ogg_stream_packetin(&e.stream, &packet);
      while (ogg_stream_pageout(&e.stream, &page) > 0) Append(out, page);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> EncodeOggVorbis(const Buffer& b, float quality) {
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, b.rate, quality) != 0)
    throw std::runtime_error("the Vorbis encoder refuses " + std::to_string(b.rate) + " Hz at quality " +
                             std::to_string(quality));
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, kStreamSerial);
  e.dspReady = true;

  std::vector<std::uint8_t> out;
  ogg_packet id{}, comments{}, codebooks{};
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  // The headers end their own page, as players expect the sound to start on a fresh one.
  ogg_page page{};
  while (ogg_stream_flush(&e.stream, &page) > 0) Append(out, page);

  for (std::size_t at = 0; at < b.s.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, b.s.size() - at);
    float** in = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) in[0][i] = std::clamp(b.s[at + i], -1.0f, 1.0f);
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    Drain(e, out);
  }
  vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
  Drain(e, out);
  while (ogg_stream_flush(&e.stream, &page) > 0) Append(out, page);
  return out;
}

}  // namespace bake
