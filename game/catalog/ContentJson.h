// ContentJson: reading the game's JSON tables with errors that name resource, element and key.
// LoadContentJson fetches and parses a resource; ElementReader reads the keys of one object.
// Numbers are checked on the way in: an integer key must hold a whole number in int32 range, a
// float key a finite number in float32 range, so no table can smuggle NaN or overflow into the game.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zoomix {

// Parses `text` as JSON; throws ContentError naming `resource` when it is not valid JSON.
nlohmann::json ParseContentJson(const std::string& resource, const std::string& text);
// Reads resource `name` through Resources::LoadText and parses it; throws when missing or malformed.
nlohmann::json LoadContentJson(const std::string& name);
// The text of resource `name`; throws ContentError when it is missing.
std::string LoadContentText(const std::string& name);

// Reads the keys of one table element (element < 0: the resource's root object).
class ElementReader {
 public:
  ElementReader(const std::string& resource, int element, const nlohmann::json& object);

  bool Has(const char* key) const;
  // Required keys: throw when missing or of the wrong kind.
  std::int32_t Int(const char* key) const;
  float Float(const char* key) const;
  std::string String(const char* key) const;
  const nlohmann::json& Array(const char* key) const;
  const nlohmann::json& Object(const char* key) const;
  // Optional keys: the fallback when missing; still throw when present with the wrong kind.
  std::int32_t IntOr(const char* key, std::int32_t fallback) const;
  float FloatOr(const char* key, float fallback) const;
  std::string StringOr(const char* key, const std::string& fallback) const;

  [[noreturn]] void Fail(const char* key, const std::string& problem) const;

  // Conversions of a single value, with the same checks (used for array entries too).
  static std::optional<std::int32_t> AsInt(const nlohmann::json& value);
  static std::optional<float> AsFloat(const nlohmann::json& value);

 private:
  const nlohmann::json& Get(const char* key) const;  // throws when missing
  std::string resource_;
  int element_ = -1;
  const nlohmann::json& object_;
};

}  // namespace zoomix
