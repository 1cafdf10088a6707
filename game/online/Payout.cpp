#include "game/online/Payout.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zoomix {
namespace {

bool ReadInt(const nlohmann::json& entry, const char* key, std::int32_t& out) {
  const auto found = entry.find(key);
  if (found == entry.end() || !found->is_number_integer()) return false;
  const auto v = found->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

}  // namespace

std::optional<Payout> Payout::FromJson(const nlohmann::json& entry, std::string& error) {
  if (!entry.is_object()) {
    error = "is not an object";
    return std::nullopt;
  }
  Payout p;
  if (!ReadInt(entry, "type", p.type)) {
    error = "\"type\" is not a whole number";
    return std::nullopt;
  }
  if (!ReadInt(entry, "id", p.id)) {
    error = "\"id\" is not a whole number";
    return std::nullopt;
  }
  const auto amount = entry.find("amount");
  if (amount == entry.end() || !amount->is_string()) {
    error = "\"amount\" is not a text";
    return std::nullopt;
  }
  p.amount = amount->get<std::string>();
  return p;
}

std::optional<double> Payout::ParseAmount(const std::string& text) {
  double value = 0.0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // The whole text must be the number (no blanks, no trailing letters); from_chars also reads
  // "inf" and "nan", which the finiteness test then refuses. Too large a number is out of range.
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (text.empty() || ec != std::errc() || ptr != last) return std::nullopt;
  if (!std::isfinite(value) || !(value > 0.0)) return std::nullopt;
  return value;
}

}  // namespace zoomix
