// Writing a player record as indented JSON, walking each record's field list (Fields): every key,
// defaults included, in the order the list gives.
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/record/Player.h"

namespace zoomix {

namespace {

using Json = nlohmann::ordered_json;

template <class T>
concept Record = requires(const T& value) { T::Fields(value, [](const char*, const auto&) {}); };

// The shortest decimal that reads back as the same float, so 0.1f is written as 0.1 and not as
// 0.10000000149011612. A value that JSON cannot hold is written as the nearest one it can, so the
// file stays readable.
Json Write(const char* key, float value) {
  if (std::isnan(value)) {
    Log::Warning(std::string("Player record: ") + key + " was not a number; saved as 0");
    value = 0.0f;
  } else if (std::isinf(value)) {
    Log::Warning(std::string("Player record: ") + key + " was infinite; saved as the largest float");
    value = std::copysign(std::numeric_limits<float>::max(), value);
  }
  char buffer[32] = {};
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  // Read back with from_chars, not strtod: strtod follows the process locale, and under one with
  // a decimal comma it would stop at the point and save 1.5 coins as 1.
  double shortest = 0.0;
  std::from_chars(buffer, written.ptr, shortest);
  return Json(shortest);
}

Json Write(const char*, std::int32_t value) { return Json(value); }
Json Write(const char*, std::int64_t value) { return Json(value); }
Json Write(const char*, bool value) { return Json(value); }
Json Write(const char*, const std::string& value) { return Json(value); }
Json Write(const char*, const DateTime& value) { return Json(value.ToString()); }

Json Write(const char* key, const std::set<std::int32_t>& ids) {
  Json out = Json::array();
  for (std::int32_t id : ids) out.push_back(Write(key, id));
  return out;
}

// Declared ahead so that lists and records of any of these find each other.
Json Write(const char* key, const std::map<std::int32_t, ItemInventoryData>& items);
template <class T>
Json Write(const char* key, const std::vector<T>& list);
template <Record T>
Json Write(const char*, const T& record);

template <class T>
Json Write(const char* key, const std::vector<T>& list) {
  Json out = Json::array();
  for (const auto& item : list) out.push_back(Write(key, static_cast<const T&>(item)));
  return out;
}

template <Record T>
Json Write(const char*, const T& record) {
  Json out = Json::object();
  T::Fields(record, [&](const char* key, const auto& member, FieldUse = FieldUse::Optional) {
    out[key] = Write(key, member);
  });
  return out;
}

// Item ids become the object's keys, as decimal text.
Json Write(const char* key, const std::map<std::int32_t, ItemInventoryData>& items) {
  Json out = Json::object();
  for (const auto& [id, entry] : items) out[std::to_string(id)] = Write(key, entry);
  return out;
}

}  // namespace

std::string Player::SerializePlayer(const Player& player) {
  const Json root = Write("Player", player);
  return root.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace zoomix
