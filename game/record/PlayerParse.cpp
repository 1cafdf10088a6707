// Reading a player record from JSON text, walking each record's field list (Fields). Required keys
// must be present with the right type; optional records that are missing keep their defaults, as
// do missing keys inside a record; a key of the wrong type anywhere makes the read fail, with a
// message that names it (SalvagePlayer instead leaves a broken optional part at its defaults).
// Unknown keys are ignored.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "game/record/Player.h"

namespace zoomix {

namespace {

using Json = nlohmann::json;

template <class T>
concept Record = requires(T& value) { T::Fields(value, [](const char*, auto&) {}); };

// Where a value sits in the record: a chain of steps up to a root key, kept on the stack of the
// reading calls and written out as text ("\"AccountWorldDatas\"[3].WorldId") only when a failure
// names it, so a record that reads well builds no path strings.
struct Path {
  enum class Step { Root, Member, QuotedMember, Index };
  const Path* parent = nullptr;
  Step step = Step::Root;
  const char* key = nullptr;            // Root and Member
  const std::string* text = nullptr;    // QuotedMember: an item id as written
  std::size_t index = 0;                // Index

  Path Member(const char* k) const { return Path{this, Step::Member, k, nullptr, 0}; }
  Path Quoted(const std::string& k) const { return Path{this, Step::QuotedMember, nullptr, &k, 0}; }
  Path At(std::size_t i) const { return Path{this, Step::Index, nullptr, nullptr, i}; }

  std::string Text() const {
    std::string out = parent ? parent->Text() : std::string();
    switch (step) {
      case Step::Root: out += std::string("\"") + key + "\""; break;
      case Step::Member: out += std::string(".") + key; break;
      case Step::QuotedMember: out += ".\"" + *text + "\""; break;
      case Step::Index: out += "[" + std::to_string(index) + "]"; break;
    }
    return out;
  }
};

// Knows where in the record it is, so every failure can say which key is at fault.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  [[noreturn]] void Fail(const std::string& what) const { throw PlayerParseError(source_ + ": " + what); }
  [[noreturn]] void FailAt(const Path& path, const std::string& what) const { Fail(path.Text() + " " + what); }

  const Json* Find(const Json& object, const char* key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  void ExpectObject(const Json& value, const Path& path) const {
    if (!value.is_object()) FailAt(path, "is not an object");
  }
  void ExpectArray(const Json& value, const Path& path) const {
    if (!value.is_array()) FailAt(path, "is not an array");
  }

  std::int64_t Integer(const Json& value, const Path& path, std::int64_t min, std::int64_t max) const {
    if (!value.is_number()) FailAt(path, "is not a number");
    if (value.is_number_unsigned()) {
      auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(max)) FailAt(path, "is out of range");
      return static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) {
      auto i = value.get<std::int64_t>();
      if (i < min || i > max) FailAt(path, "is out of range");
      return i;
    }
    // A float is taken when it holds a whole number in range (some writers put 3.0 for 3). The
    // bounds are compared as doubles: the int64 maximum rounds up to 2^63, which is already past
    // it, so the upper test is "below max + 1" and never converts a value that does not fit.
    double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) FailAt(path, "is not a whole number");
    const double above = std::ldexp(static_cast<double>(max / 2 + 1), 1);  // max + 1, exact
    if (d < static_cast<double>(min) || d >= above) FailAt(path, "is out of range");
    return static_cast<std::int64_t>(d);
  }

  // One value of each kind the records hold.
  void Read(const Json& value, const Path& path, std::int32_t& out) const {
    out = static_cast<std::int32_t>(Integer(value, path, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()));
  }
  void Read(const Json& value, const Path& path, std::int64_t& out) const {
    out = Integer(value, path, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  }
  void Read(const Json& value, const Path& path, float& out) const {
    if (!value.is_number()) FailAt(path, "is not a number");
    double d = value.get<double>();
    // Anything below the halfway point past the largest float still rounds to it (the shortest
    // text of the largest float reads back as a double just above it).
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!(std::fabs(d) < limit)) FailAt(path, "is out of range");
    const double largest = static_cast<double>(std::numeric_limits<float>::max());
    out = static_cast<float>(std::clamp(d, -largest, largest));
  }
  void Read(const Json& value, const Path& path, bool& out) const {
    if (!value.is_boolean()) FailAt(path, "is not true or false");
    out = value.get<bool>();
  }
  void Read(const Json& value, const Path& path, std::string& out) const {
    if (!value.is_string()) FailAt(path, "is not a string");
    out = value.get<std::string>();
  }
  void Read(const Json& value, const Path& path, DateTime& out) const {
    std::string text;
    Read(value, path, text);
    auto parsed = DateTime::Parse(text);
    if (!parsed) FailAt(path, "is not a date-time (\"" + text + "\")");
    out = *parsed;
  }
  void Read(const Json& value, const Path& path, std::set<std::int32_t>& out) const {
    ExpectArray(value, path);
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
      std::int32_t id = 0;
      Read(value[i], path.At(i), id);
      out.insert(id);
    }
  }
  template <class T>
  void Read(const Json& value, const Path& path, std::vector<T>& out) const {
    ExpectArray(value, path);
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      T item{};
      Read(value[i], path.At(i), item);
      out.push_back(std::move(item));
    }
  }
  void Read(const Json& value, const Path& path, Inventory& out) const;
  void Read(const Json& value, const Path& path, std::map<std::int32_t, ItemInventoryData>& out) const;

  // A record: each of its keys that is present is read into its member; the others keep theirs.
  template <Record T>
  void Read(const Json& value, const Path& path, T& out) const {
    ExpectObject(value, path);
    T::Fields(out, [&](const char* key, auto& member) {
      if (const Json* field = Find(value, key)) Read(*field, path.Member(key), member);
    });
  }

 private:
  std::string source_;
};

bool ParseItemId(const std::string& key, std::int32_t& id) {
  const char* first = key.data();
  const char* last = key.data() + key.size();
  auto [ptr, ec] = std::from_chars(first, last, id);
  return !key.empty() && ec == std::errc() && ptr == last;
}

bool AllKeysAreItemIds(const Json& object) {
  std::int32_t id = 0;
  for (const auto& [key, value] : object.items()) {
    if (!ParseItemId(key, id)) return false;
  }
  return !object.empty();
}

// Item ids are the object's keys, written as decimal text; an entry without "itemId" takes its key.
void Reader::Read(const Json& value, const Path& path, std::map<std::int32_t, ItemInventoryData>& out) const {
  ExpectObject(value, path);
  out.clear();
  for (const auto& [key, entryValue] : value.items()) {
    std::int32_t id = 0;
    if (!ParseItemId(key, id)) FailAt(path, "key \"" + key + "\" is not an item id");
    ItemInventoryData entry(id, 0);
    Read(entryValue, path.Quoted(key), entry);
    out[id] = entry;
  }
}

void Reader::Read(const Json& value, const Path& path, Inventory& out) const {
  ExpectObject(value, path);
  out = Inventory{};
  // The map sits under "itemsData"; an object keyed by ids directly is taken as the map too.
  if (const Json* items = Find(value, "itemsData")) {
    Read(*items, path.Member("itemsData"), out.itemsData);
  } else if (AllKeysAreItemIds(value)) {
    Read(value, path, out.itemsData);
  }
}

Path RootKey(const char* key) { return Path{nullptr, Path::Step::Root, key, nullptr, 0}; }

// The root record. Required keys are read first, so a file that lacks one is reported as such
// whatever else is wrong with it. With `resets` given, a broken optional part is read into a copy
// that is dropped, so the member keeps its default, and the part is listed there.
Player ReadPlayer(const Reader& r, const Json& root, std::vector<PlayerPartReset>* resets) {
  if (!root.is_object()) r.Fail("the record is not a JSON object");
  Player p;
  // A record without a last login counts no offline time: it was "left" just now.
  p.lastLogin = DateTime::UtcNow();
  Player::Fields(p, [&](const char* key, auto& member, FieldUse use) {
    if (use != FieldUse::Required) return;
    const Json* value = r.Find(root, key);
    if (!value) r.Fail(std::string("required key \"") + key + "\" is missing");
    r.Read(*value, RootKey(key), member);
  });
  Player::Fields(p, [&](const char* key, auto& member, FieldUse use) {
    if (use != FieldUse::Optional) return;
    const Json* value = r.Find(root, key);
    if (!value) return;
    if (!resets) {
      r.Read(*value, RootKey(key), member);
      return;
    }
    auto copy = member;
    try {
      r.Read(*value, RootKey(key), copy);
      member = std::move(copy);
    } catch (const PlayerParseError& e) {
      resets->push_back(PlayerPartReset{key, e.what()});
    }
  });
  return p;
}

Player Parse(const std::string& json, const std::string& source, std::vector<PlayerPartReset>* resets) {
  Reader reader(source);
  Json root;
  try {
    root = Json::parse(json);
  } catch (const Json::parse_error& e) {
    std::string why = e.what();
    // nlohmann prefixes its own "[json.exception.parse_error.101] "; the rest says where and what.
    auto cut = why.find("] ");
    reader.Fail("not valid JSON (" + (cut == std::string::npos ? why : why.substr(cut + 2)) + ")");
  }
  return ReadPlayer(reader, root, resets);
}

}  // namespace

Player Player::ParsePlayer(const std::string& json, const std::string& source) { return Parse(json, source, nullptr); }

std::optional<Player> Player::TryParsePlayer(const std::string& json, std::string& error, const std::string& source) {
  try {
    error.clear();
    return ParsePlayer(json, source);
  } catch (const PlayerParseError& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::optional<Player> Player::SalvagePlayer(const std::string& json, std::string& error,
                                            std::vector<PlayerPartReset>& resetParts, const std::string& source) {
  error.clear();
  resetParts.clear();
  try {
    return Parse(json, source, &resetParts);
  } catch (const PlayerParseError& e) {
    error = e.what();
    resetParts.clear();
    return std::nullopt;
  }
}

Player Player::ResetPlayer(const std::string& defaultRecordJson) {
  return ParsePlayer(defaultRecordJson, "PlayerData_default");
}

}  // namespace zoomix
