/*
 * Converts achievement progress to the text of the progress file and back. Serialize reduces each
 * record with Simplify and writes its digits through Base64Encode; Deserialize reverses this with
 * Base64Decode, checks the digits with StepFits and lets CreateAchievement merge the progress into
 * a definition. Everything except the step and the claimed flags therefore comes from the
 * definitions, not from the file. The first malformed record stops the reading, and the records
 * read before it stay in the result, so callers must look at `error` first.
 */
#include "game/progress/AchievementFile.h"

#include <nlohmann/json.hpp>

namespace zoomix {

using nlohmann::json;

std::uint64_t PlayerAchievement::GetCurrentStep() const {
  std::uint64_t value = 0;
  std::uint64_t power = 1;
  // The lowest digit comes first: the bytes 5, 2, 1 give 5 + 20 + 100 = 125. Unsigned arithmetic
  // makes an overflow wrap in a defined way, and Deserialize keeps larger values out with
  // StepFits.
  for (std::uint8_t digit : stepBytes) {
    value += static_cast<std::uint64_t>(digit) * power;
    power *= 10;
  }
  return value;
}

namespace achievement_file {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a Base64 character, or -1 for any other one. That includes '=', so
// Base64Decode has to deal with padding before it calls this.
int SextetOf(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '+') return 62;
  if (ch == '/') return 63;
  return -1;
}

// Twenty digits hold every 64-bit value; more, or a digit above 9, is not a step we wrote.
constexpr std::size_t kMostDigits = 20;

bool StepFits(const std::vector<std::uint8_t>& digits) {
  // No digits at all is refused here, although Deserialize accepts an empty list as step 0 before
  // it asks.
  if (digits.empty() || digits.size() > kMostDigits) return false;
  for (std::uint8_t d : digits) {
    if (d > 9) return false;
  }
  if (digits.size() < kMostDigits) return true;
  // Twenty digits: compare with 18446744073709551615 from the most significant digit down.
  static const char kMax[] = "18446744073709551615";
  for (std::size_t i = 0; i < kMostDigits; ++i) {
    // The digits are stored lowest first and kMax highest first, so the index is mirrored. The
    // first difference decides: 18446744073709551616 differs only in its last digit, 6 against 5,
    // and is refused.
    const int d = digits[kMostDigits - 1 - i];
    const int m = kMax[i] - '0';
    if (d != m) return d < m;
  }
  return true;
}

}  // namespace

PlayerAchievement Simplify(const Achievement& achievement) {
  PlayerAchievement stored;
  stored.shortCode = achievement.ShortCode;
  std::uint64_t value = achievement.currentStep;
  while (value >= 10) {
    stored.stepBytes.push_back(static_cast<std::uint8_t>(value % 10));
    value /= 10;
  }
  // The last digit is added outside the loop, so a step of 0 is stored as one byte 0 and not as an
  // empty list. A step of 125 becomes 5, 2, 1, which GetCurrentStep turns back into 125.
  stored.stepBytes.push_back(static_cast<std::uint8_t>(value));
  for (const AchievementLevel& level : achievement.achievementLevel) stored.isClaimed.push_back(level.isClaimed);
  return stored;
}

std::string Base64Encode(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t b0 = bytes[i];
    const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
    const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
    // Three bytes form 24 bits that are cut into four groups of six: 5, 2, 1 give 0x050201, the
    // groups 1, 16, 8, 1 and the text "BQIB".
    const std::uint32_t n = (b0 << 16) | (b1 << 8) | b2;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    // Bytes missing at the end counted as 0 above just to fill the bits; '=' marks them, so the
    // single byte 7 becomes "Bw==".
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// The length must be a multiple of four, so unpadded text is refused. Empty text is valid and
// gives an empty list.
std::optional<std::vector<std::uint8_t>> Base64Decode(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int s[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      const char ch = text[i + static_cast<std::size_t>(k)];
      // Padding is accepted only in the last two places of the last group. Anywhere else '=' falls
      // through to SextetOf and is refused.
      if (ch == '=' && last && k >= 2) {
        s[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after padding
      s[k] = SextetOf(ch);
      if (s[k] < 0) return std::nullopt;
    }
    const std::uint32_t n = (static_cast<std::uint32_t>(s[0]) << 18) | (static_cast<std::uint32_t>(s[1]) << 12) |
                            (static_cast<std::uint32_t>(s[2]) << 6) | static_cast<std::uint32_t>(s[3]);
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    // Each '=' takes one byte off the group: "Bw==" has two and yields just the byte 7.
    if (pad < 2) out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(n & 0xFF));
  }
  return out;
}

std::string Serialize(const std::vector<Achievement>& records) {
  // Built by hand: the keys must come in this order, which a JSON object does not keep.
  std::string out = "[";
  for (std::size_t i = 0; i < records.size(); ++i) {
    const PlayerAchievement stored = Simplify(records[i]);
    if (i > 0) out += ',';
    // The code goes through the JSON library for its quotes and escapes. The Base64 text needs
    // none, as its alphabet has no quote or backslash.
    out += "{\"shortCode\":" + json(stored.shortCode).dump() + ",\"stepBytes\":\"" + Base64Encode(stored.stepBytes) +
           "\",\"isClaimed\":[";
    for (std::size_t k = 0; k < stored.isClaimed.size(); ++k) {
      if (k > 0) out += ',';
      out += stored.isClaimed[k] ? "true" : "false";
    }
    out += "]}";
  }
  out += "]";
  return out;
}

std::optional<Achievement> CreateAchievement(const PlayerAchievement& stored, const std::vector<Achievement>& definitions) {
  for (const Achievement& definition : definitions) {
    if (definition.ShortCode != stored.shortCode) continue;
    Achievement record = definition;
    record.currentStep = stored.GetCurrentStep();
    for (std::size_t k = 0; k < record.achievementLevel.size(); ++k) {
      // Every flag is set, so none is carried over from the definition. A stored list of one true
      // against three levels gives true, false, false.
      record.achievementLevel[k].isClaimed = k < stored.isClaimed.size() && stored.isClaimed[k];
    }
    return record;
  }
  return std::nullopt;
}

ReadResult Deserialize(const std::string& text, const std::vector<Achievement>& definitions) {
  ReadResult result;
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    result.error = "achievement.json: the file is not valid JSON";
    return result;
  }
  if (!root.is_array()) {
    result.error = "achievement.json: the file is not a JSON array";
    return result;
  }
  // Records are numbered from 0 in the error texts. A record's fields are checked before its code
  // is looked up, so a malformed record is an error even when no definition has its code.
  for (std::size_t i = 0; i < root.size(); ++i) {
    const std::string where = "achievement.json: record " + std::to_string(i) + ": ";
    const json& entry = root[i];
    if (!entry.is_object() || !entry.contains("shortCode") || !entry.at("shortCode").is_string()) {
      result.error = where + "has no \"shortCode\" string";
      return result;
    }
    PlayerAchievement stored;
    stored.shortCode = entry.at("shortCode").get<std::string>();
    // Both progress fields may be missing: without "stepBytes" the step is 0, and without
    // "isClaimed" no level counts as claimed.
    if (entry.contains("stepBytes")) {
      const json& bytes = entry.at("stepBytes");
      std::optional<std::vector<std::uint8_t>> digits;
      if (bytes.is_string()) digits = Base64Decode(bytes.get<std::string>());
      if (!digits || (!digits->empty() && !StepFits(*digits))) {
        result.error = where + "\"stepBytes\" is not Base64 of at most twenty decimal digits within 64 bits";
        return result;
      }
      stored.stepBytes = std::move(*digits);
    }
    if (entry.contains("isClaimed")) {
      const json& flags = entry.at("isClaimed");
      if (!flags.is_array()) {
        result.error = where + "\"isClaimed\" is not an array";
        return result;
      }
      for (const json& flag : flags) {
        if (!flag.is_boolean()) {
          result.error = where + "\"isClaimed\" holds something other than true or false";
          return result;
        }
        stored.isClaimed.push_back(flag.get<bool>());
      }
    }
    if (std::optional<Achievement> record = CreateAchievement(stored, definitions)) {
      // One record per code: a repeated code keeps its first record.
      bool seen = false;
      for (const Achievement& r : result.records) seen = seen || r.ShortCode == record->ShortCode;
      if (!seen) result.records.push_back(std::move(*record));
    }
  }
  return result;
}

}  // namespace achievement_file
}  // namespace zoomix
