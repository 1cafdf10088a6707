#include "engine/audio/OggInfo.h"

#include <cstring>

namespace zoomix {
namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::int64_t Le64(const std::uint8_t* p) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(Le32(p)) | static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}

constexpr std::size_t kPageHeader = 27;  // "OggS" up to the segment count

}  // namespace

bool ReadOggInfo(const std::vector<std::uint8_t>& bytes, OggInfo& out) {
  const std::size_t n = bytes.size();
  if (n < kPageHeader || std::memcmp(bytes.data(), "OggS", 4) != 0) return false;
  // First page: the Vorbis identification packet follows the segment table.
  const std::size_t segments = bytes[26];
  const std::size_t packet = kPageHeader + segments;
  if (packet + 16 > n || bytes[packet] != 1 || std::memcmp(&bytes[packet + 1], "vorbis", 6) != 0) return false;
  out.channels = bytes[packet + 11];
  out.frequency = static_cast<int>(Le32(&bytes[packet + 12]));
  if (out.channels <= 0 || out.frequency <= 0) return false;
  // Last page: its granule position is the number of samples per channel of the whole stream. A
  // page on which no packet ends has none (-1), so a cut-off file counts up to the last one that has.
  for (std::size_t i = n - kPageHeader + 1; i-- > 0;) {
    if (std::memcmp(&bytes[i], "OggS", 4) == 0) {
      const std::int64_t granule = Le64(&bytes[i + 6]);
      if (granule < 0) continue;
      out.length = static_cast<float>(static_cast<double>(granule) / out.frequency);
      return true;
    }
  }
  return false;
}

}  // namespace zoomix
