/*
 * Turns request bodies into checked values, or throws BadRequest at the first fault. The Parse
 * functions start with ParseObject, which limits nesting, parses and insists on an object; then
 * Member, StringRef, String and Integer fetch fields and name the path in their errors. A saved
 * game takes a longer way: ParseEvent passes its data object to CheckCloudRecordObject, which
 * tests the player text with the game's own parser and builds a fresh record. Nothing is
 * remembered between calls, and length limits count bytes, not characters.
 */
#include "server/Requests.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

#include "game/record/Player.h"

namespace zoomix::cloud {
namespace {

using nlohmann::json;

constexpr int kMaxDepth = 32;

// How deep arrays and objects nest, counted without parsing: writing out a value nested far
// deeper than any request needs would recurse once per level.
int NestingDepth(const std::string& text) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string and brackets after it stay
        // uncounted.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // {"a":[1]} reaches 2; brackets inside strings do not count.
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

json ParseObject(const std::string& body) {
  // Counted before parsing, so a body that nests too deep never becomes a json value. Exactly 32
  // levels still pass.
  if (NestingDepth(body) > kMaxDepth) throw BadRequest("body", "nests deeper than " + std::to_string(kMaxDepth) + " levels");
  json value = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) throw BadRequest("body", "is not JSON");
  if (!value.is_object()) throw BadRequest("body", "is not a JSON object");
  return value;
}

// Returns a reference into `object`, which must outlive it. A key that is present with null is
// found here and left to the caller's type check.
const json& Member(const json& object, const char* key, const std::string& path) {
  const auto found = object.find(key);
  if (found == object.end()) throw BadRequest(path, "is missing");
  return *found;
}

// The string in place, for a value that is only read.
const std::string& StringRef(const json& object, const char* key, const std::string& path, std::size_t maxBytes) {
  const json& value = Member(object, key, path);
  if (!value.is_string()) throw BadRequest(path, "is not a string");
  const std::string& text = value.get_ref<const std::string&>();
  if (text.size() > maxBytes) throw BadRequest(path, "is longer than " + std::to_string(maxBytes) + " bytes");
  return text;
}

std::string String(const json& object, const char* key, const std::string& path, std::size_t maxBytes) {
  return StringRef(object, key, path, maxBytes);
}

std::int64_t Integer(const json& object, const char* key, const std::string& path) {
  const json& value = Member(object, key, path);
  // nlohmann reads 5 as unsigned and -5 as signed, and is_number_integer is true for both, hence
  // two branches. Values above 9223372036854775807 and floats such as 1.0 fall through to the
  // throw.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return static_cast<std::int64_t>(value.get<std::uint64_t>());
  }
  throw BadRequest(path, "is not a whole number");
}

constexpr std::size_t kMaxTokenBytes = 256;
constexpr std::size_t kMaxRecordBytes = 4 * 1024 * 1024;
constexpr std::size_t kMaxCodeBytes = 64;
constexpr std::size_t kMaxEventNameBytes = 64;

}  // namespace

Credentials ParseCredentials(const std::string& body) {
  const json value = ParseObject(body);
  Credentials c;
  c.name = String(value, "name", "name", 32);
  c.password = String(value, "password", "password", 256);
  if (c.name.size() < 3) throw BadRequest("name", "wants 3 to 32 characters");
  // Folds case before checking, so "Bob" and "bob" give the same account name.
  for (char& ch : c.name) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '.' || ch == '_' || ch == '-';
    if (!ok) throw BadRequest("name", "may hold only letters, digits, '.', '_' and '-'");
  }
  if (c.password.size() < 8) throw BadRequest("password", "wants at least 8 characters");
  return c;
}

std::string ParseConnect(const std::string& body) {
  const json value = ParseObject(body);
  std::string token = String(value, "accessToken", "accessToken", kMaxTokenBytes);
  if (token.empty()) throw BadRequest("accessToken", "is empty");
  return token;
}

namespace {

// The record object already parsed with its request: checked in place, not written out and read
// again.
std::string CheckCloudRecordObject(const json& value, const std::string& field) {
  if (!value.is_object()) throw BadRequest(field, "is not a JSON object");
  const std::string& player = StringRef(value, "player", field + ".player", kMaxRecordBytes);
  // The player text is JSON inside a JSON string, so the count over the whole body skipped its
  // brackets; it needs a count of its own before the player parser sees it.
  if (NestingDepth(player) > kMaxDepth) throw BadRequest(field + ".player", "nests too deep");
  std::string error;
  // Only the verdict and the error text are used; the text itself is stored unchanged below.
  if (!Player::TryParsePlayer(player, error, "player")) {
    throw BadRequest(field + ".player", "is not a readable player record (" + error + ")");
  }
  // The stored copy holds these four keys and nothing else the request carried.
  json stored = json::object();
  stored["player"] = player;
  stored["achievement"] = StringRef(value, "achievement", field + ".achievement", kMaxRecordBytes);
  stored["lastsync"] = Integer(value, "lastsync", field + ".lastsync");
  stored["coinprod"] = StringRef(value, "coinprod", field + ".coinprod", 256);
  return stored.dump();
}

}  // namespace

// For a record that arrives as text of its own rather than inside a request; `field` only prefixes
// the paths in errors.
std::string CheckCloudRecord(const std::string& recordJson, const std::string& field) {
  const json value = json::parse(recordJson, nullptr, false);
  if (value.is_discarded()) throw BadRequest(field, "is not a JSON object");
  return CheckCloudRecordObject(value, field);
}

EventRequest ParseEvent(const std::string& body) {
  const json value = ParseObject(body);
  const std::string key = String(value, "eventKey", "eventKey", 64);
  // Static, so the reference below binds to a live object without a copy. Missing attributes act
  // as {}, which is enough for LoadPlayer; an explicit null is refused.
  static const json kNoAttributes = json::object();
  const auto found = value.find("attributes");
  const json& attributes = found == value.end() ? kNoAttributes : *found;
  if (!attributes.is_object()) throw BadRequest("attributes", "is not a JSON object");
  EventRequest request;
  if (key == "SavePlayer") {
    request.kind = EventKind::SavePlayer;
    const json& data = Member(attributes, "data", "attributes.data");
    request.cloudRecord = CheckCloudRecordObject(data, "attributes.data");
  } else if (key == "LoadPlayer") {
    request.kind = EventKind::LoadPlayer;
  } else if (key == "ActivateRedeem") {
    request.kind = EventKind::ActivateRedeem;
    request.code = String(attributes, "code", "attributes.code", kMaxCodeBytes);
  } else {
    throw BadRequest("eventKey", "is not an event of this server (SavePlayer, LoadPlayer, ActivateRedeem)");
  }
  return request;
}

// One bad event refuses the whole upload, since the list is returned only after the last one
// passes. The size is checked before anything is reserved.
std::vector<AnalyticsEvent> ParseAnalytics(const std::string& body, std::size_t maxEvents) {
  const json value = ParseObject(body);
  const json& list = Member(value, "events", "events");
  if (!list.is_array()) throw BadRequest("events", "is not a list");
  if (list.empty()) throw BadRequest("events", "is empty");
  if (list.size() > maxEvents) throw BadRequest("events", "holds more than " + std::to_string(maxEvents) + " events");
  std::vector<AnalyticsEvent> events;
  events.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string path = "events[" + std::to_string(i) + "]";
    const json& e = list[i];
    if (!e.is_object()) throw BadRequest(path, "is not a JSON object");
    AnalyticsEvent event;
    event.name = String(e, "name", path + ".name", kMaxEventNameBytes);
    if (event.name.empty()) throw BadRequest(path + ".name", "is empty");
    for (const char ch : event.name) {
      const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_';
      if (!ok) throw BadRequest(path + ".name", "may hold only letters, digits and '_'");
    }
    event.occurredAt = Integer(e, "time", path + ".time");
    const auto params = e.find("parameters");
    if (params == e.end()) {
      event.parameters = "{}";
    } else {
      if (!params->is_object()) throw BadRequest(path + ".parameters", "is not a JSON object");
      // Written back as compact text, so the spacing of the request is not kept; an event without
      // parameters gets "{}", so the field holds a JSON object either way.
      event.parameters = params->dump();
    }
    events.push_back(std::move(event));
  }
  return events;
}

}  // namespace zoomix::cloud
