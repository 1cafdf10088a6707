/*
 * Turns resource text into JSON and reads typed values out of it, reporting each fault as a
 * ContentError. The required getters go through Get, which fails on a missing key, and then check
 * the kind of the value. The optional ones ask Has first and hand over to the required getter when
 * the key is there.
 */
#include "game/catalog/ContentJson.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "game/catalog/ContentError.h"

namespace zoomix {

using nlohmann::json;

json ParseContentJson(const std::string& resource, const std::string& text) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    throw ContentError(resource, -1, "", std::string("is not valid JSON (") + e.what() + ")");
  }
}

std::string LoadContentText(const std::string& name) {
  std::optional<std::string> text = Resources::LoadText(name);
  if (!text) throw ContentError(name, -1, "", "resource is missing");
  return *text;
}

json LoadContentJson(const std::string& name) { return ParseContentJson(name, LoadContentText(name)); }

// The resource name is copied but the JSON object is only referenced, so the parsed document must
// outlive the reader and the references that Array and Object return.
ElementReader::ElementReader(const std::string& resource, int element, const json& object)
    : resource_(resource), element_(element), object_(object) {
  if (!object_.is_object()) throw ContentError(resource_, element_, "", "is not a JSON object");
}

bool ElementReader::Has(const char* key) const { return object_.contains(key); }

void ElementReader::Fail(const char* key, const std::string& problem) const {
  throw ContentError(resource_, element_, key, problem);
}

const json& ElementReader::Get(const char* key) const {
  auto it = object_.find(key);
  // Fail does not return, so the end iterator is never dereferenced below.
  if (it == object_.end()) Fail(key, "is missing");
  return *it;
}

std::optional<std::int32_t> ElementReader::AsInt(const json& value) {
  if (value.is_number_integer()) {
    // Unsigned values are compared as uint64, since one above the int64 range would turn negative
    // if read as int64. For example, 3000000000 exceeds 2147483647 and gives nullopt instead of a
    // wrapped number.
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
      return static_cast<std::int32_t>(u);
    }
    const auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(i);
  }
  if (value.is_number_float()) {
    // 3.0 is accepted as 3; 3.5 is not an integer.
    const double d = value.get<double>();
    // The range must be checked before the cast, because converting an out-of-range double to an
    // integer is undefined. Both int32 limits are exact as doubles, so the comparison does not
    // round.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
        d > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return static_cast<std::int32_t>(d);
  }
  return std::nullopt;
}

std::optional<float> ElementReader::AsFloat(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  // Compared as a double before narrowing: 1e39 is finite here but lies above the float maximum of
  // about 3.4e38, so it is refused.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

std::int32_t ElementReader::Int(const char* key) const {
  std::optional<std::int32_t> v = AsInt(Get(key));
  if (!v) Fail(key, "is not a 32-bit integer");
  return *v;
}

float ElementReader::Float(const char* key) const {
  std::optional<float> v = AsFloat(Get(key));
  if (!v) Fail(key, "is not a finite number");
  return *v;
}

std::string ElementReader::String(const char* key) const {
  const json& v = Get(key);
  if (!v.is_string()) Fail(key, "is not a string");
  return v.get<std::string>();
}

const json& ElementReader::Array(const char* key) const {
  const json& v = Get(key);
  if (!v.is_array()) Fail(key, "is not an array");
  return v;
}

const json& ElementReader::Object(const char* key) const {
  const json& v = Get(key);
  if (!v.is_object()) Fail(key, "is not an object");
  return v;
}

// The fallback covers an absent key only. A key present with the value null reaches Int and fails
// there.
std::int32_t ElementReader::IntOr(const char* key, std::int32_t fallback) const {
  return Has(key) ? Int(key) : fallback;
}

float ElementReader::FloatOr(const char* key, float fallback) const { return Has(key) ? Float(key) : fallback; }

std::string ElementReader::StringOr(const char* key, const std::string& fallback) const {
  return Has(key) ? String(key) : fallback;
}

}  // namespace zoomix
