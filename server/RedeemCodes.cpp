/*
 * Checks and normalizes what an operator gives for a redeem code: the payout list, the code itself
 * and its expiry date. The functions share no state and can be called in any order. A check throws
 * BadValue on the first fault it meets. CheckPayouts rebuilds the list from checked values, so
 * unknown keys are dropped, and hands amounts to ParseAmount only to test them.
 */
#include "server/RedeemCodes.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zoomix::cloud {
namespace {

using nlohmann::json;

constexpr double kMaxAnimalsPerPayout = 1000;

double ParseAmount(const std::string& text, const std::string& path) {
  // strtod would skip leading blanks, so they are refused here first.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
    throw BadValue(path + ": \"" + text + "\" is not a decimal number");
  }
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The end pointer must reach the last character, so "5x" fails; ERANGE catches numbers too large
  // or too small for a double.
  if (end != text.c_str() + text.size() || errno == ERANGE) {
    throw BadValue(path + ": \"" + text + "\" is not a decimal number");
  }
  if (!std::isfinite(value) || value <= 0.0) throw BadValue(path + ": \"" + text + "\" is not above 0");
  if (value > FLT_MAX) throw BadValue(path + ": \"" + text + "\" is larger than the game's currencies hold");
  return value;
}

}  // namespace

std::string CheckPayouts(const std::string& jsonText) {
  const json list = json::parse(jsonText, nullptr, false);
  if (list.is_discarded()) throw BadValue("payouts: not JSON");
  if (!list.is_array() || list.empty()) throw BadValue("payouts: want a non-empty list of payouts");
  json stored = json::array();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = "payouts[" + std::to_string(i) + "]";
    const json& p = list[i];
    if (!p.is_object()) throw BadValue(path + ": not an object");
    // The const operator[] used below needs the key to exist, so missing keys are caught first.
    for (const char* key : {"type", "id", "amount"}) {
      if (!p.contains(key)) throw BadValue(path + "." + key + ": missing");
    }
    if (!p["type"].is_number_integer() || (p["type"] != 0 && p["type"] != 1)) {
      throw BadValue(path + ".type: want 0 (currency) or 1 (item)");
    }
    const int type = p["type"].get<int>();
    if (!p["id"].is_number_integer()) throw BadValue(path + ".id: not a whole number");
    const std::int64_t id = p["id"].get<std::int64_t>();
    if (type == 0 && id != 0 && id != 1) throw BadValue(path + ".id: want 0 (diamond) or 1 (gold)");
    if (type == 1 && (id < 1 || id > 2147483647)) throw BadValue(path + ".id: want a catalogue item id above 0");
    std::string amount;
    if (p["amount"].is_string()) {
      amount = p["amount"].get<std::string>();
    } else if (p["amount"].is_number_integer()) {
      amount = std::to_string(p["amount"].get<std::int64_t>());
    } else if (p["amount"].is_number_float()) {
      // dump keeps the digits needed to read the same double back, while std::to_string would turn
      // 0.0000001 into 0.000000.
      amount = p["amount"].dump();
    } else {
      throw BadValue(path + ".amount: want a decimal number");
    }
    const double value = ParseAmount(amount, path + ".amount");
    // "3.0" passes because it equals its floor, 2.5 and 1001 do not; ParseAmount has already
    // refused 0 and below.
    if (type == 1 && (value != std::floor(value) || value > kMaxAnimalsPerPayout)) {
      throw BadValue(path + ".amount: an item payout wants a whole number from 1 to 1000");
    }
    stored.push_back({{"type", type}, {"id", id}, {"amount", amount}});
  }
  return stored.dump();
}

std::string NormalizeCode(const std::string& code) {
  if (code.empty() || code.size() > 64) throw BadValue("wants 1 to 64 characters");
  std::string out = code;
  for (char& c : out) {
    // Folded before the check, so "ab-1" becomes "AB-1" and passes.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) {
      throw BadValue("may hold only letters, digits, '-' and '_'");
    }
  }
  return out;
}

std::int64_t ParseExpiry(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char tail = 0;
  int n = 0;
  // %n records how many characters were read: "2025-1-234" has 10 characters but matches only 9,
  // so it is refused. The time stays 00:00:00 in this form.
  if (text.size() == 10 && std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &n) == 3 && n == 10) {
  } else if (text.size() == 20 &&
             std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &y, &mo, &d, &h, &mi, &s, &tail, &n) == 7 &&
             tail == 'Z' && n == 20) {
  } else {
    throw BadValue("wants a date YYYY-MM-DD or YYYY-MM-DDTHH:MM:SSZ");
  }
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month is tested before it indexes kDays. February 29 passes in 2000 but not in 2100.
  if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) ||
      h > 23 || mi > 59 || s > 59) {
    throw BadValue("is not a calendar date");
  }
  std::tm tm{};
  // tm counts years from 1900 and months from 0, and timegm reads it as UTC whatever the local
  // time zone.
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return static_cast<std::int64_t>(timegm(&tm));
}

std::string FormatUtc(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char out[32];
  std::strftime(out, sizeof out, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return out;
}

}  // namespace zoomix::cloud
