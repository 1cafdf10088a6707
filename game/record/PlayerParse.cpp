// Reading a player record from JSON text. Required keys must be present with the right type;
// optional records that are missing keep their defaults, as do missing keys inside a record; a key
// of the wrong type anywhere makes the read fail, with a message that names it. Unknown keys are
// ignored.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/record/Player.h"

namespace zoomix {

namespace {

using Json = nlohmann::json;

// Knows where in the record it is, so every failure can say which key is at fault.
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  [[noreturn]] void Fail(const std::string& what) const { throw PlayerParseError(source_ + ": " + what); }
  [[noreturn]] void FailAt(const std::string& path, const std::string& what) const { Fail(path + " " + what); }

  const Json& Required(const Json& object, const char* key) const {
    auto it = object.find(key);
    if (it == object.end()) Fail(std::string("required key \"") + key + "\" is missing");
    return *it;
  }

  const Json* Optional(const Json& object, const char* key) const {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  void ExpectObject(const Json& value, const std::string& path) const {
    if (!value.is_object()) FailAt(path, "is not an object");
  }
  void ExpectArray(const Json& value, const std::string& path) const {
    if (!value.is_array()) FailAt(path, "is not an array");
  }

  std::int64_t Integer(const Json& value, const std::string& path, std::int64_t min, std::int64_t max) const {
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
    // A float is taken when it holds a whole number in range (some writers put 3.0 for 3).
    double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) FailAt(path, "is not a whole number");
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) FailAt(path, "is out of range");
    return static_cast<std::int64_t>(d);
  }

  std::int32_t Int32(const Json& value, const std::string& path) const {
    return static_cast<std::int32_t>(Integer(value, path, std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
  }

  float Float(const Json& value, const std::string& path) const {
    if (!value.is_number()) FailAt(path, "is not a number");
    double d = value.get<double>();
    // Anything below the halfway point past the largest float still rounds to it (the shortest
    // text of the largest float reads back as a double just above it).
    const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    if (!(std::fabs(d) < limit)) FailAt(path, "is out of range");
    const double largest = static_cast<double>(std::numeric_limits<float>::max());
    return static_cast<float>(std::clamp(d, -largest, largest));
  }

  bool Bool(const Json& value, const std::string& path) const {
    if (!value.is_boolean()) FailAt(path, "is not true or false");
    return value.get<bool>();
  }

  std::string String(const Json& value, const std::string& path) const {
    if (!value.is_string()) FailAt(path, "is not a string");
    return value.get<std::string>();
  }

  // Reads object[key] into `out` when present.
  void Field(const Json& object, const std::string& path, const char* key, std::int32_t& out) const {
    if (const Json* v = Optional(object, key)) out = Int32(*v, path + "." + key);
  }
  void Field(const Json& object, const std::string& path, const char* key, bool& out) const {
    if (const Json* v = Optional(object, key)) out = Bool(*v, path + "." + key);
  }
  void Field(const Json& object, const std::string& path, const char* key, std::string& out) const {
    if (const Json* v = Optional(object, key)) out = String(*v, path + "." + key);
  }
  void Field(const Json& object, const std::string& path, const char* key, std::set<std::int32_t>& out) const {
    const Json* v = Optional(object, key);
    if (!v) return;
    std::string here = path + "." + key;
    ExpectArray(*v, here);
    out.clear();
    for (std::size_t i = 0; i < v->size(); ++i) out.insert(Int32((*v)[i], here + "[" + std::to_string(i) + "]"));
  }

 private:
  std::string source_;
};

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

AccountWorldData ReadWorld(const Reader& r, const Json& v, const std::string& path) {
  r.ExpectObject(v, path);
  AccountWorldData w;
  r.Field(v, path, "WorldId", w.WorldId);
  r.Field(v, path, "Unlock", w.Unlock);
  r.Field(v, path, "HouseLevel", w.HouseLevel);
  r.Field(v, path, "TreeLevel", w.TreeLevel);
  return w;
}

AccountAnimalData ReadAnimal(const Reader& r, const Json& v, const std::string& path) {
  r.ExpectObject(v, path);
  AccountAnimalData a;
  r.Field(v, path, "AnimalId", a.AnimalId);
  r.Field(v, path, "Level", a.Level);
  r.Field(v, path, "Quantity", a.Quantity);
  r.Field(v, path, "ItemId", a.ItemId);
  return a;
}

PlayerZone ReadZone(const Reader& r, const Json& v, const std::string& path) {
  r.ExpectObject(v, path);
  PlayerZone z;
  r.Field(v, path, "id", z.id);
  r.Field(v, path, "gardenerLevel", z.gardenerLevel);
  r.Field(v, path, "spawnTimeLevel", z.spawnTimeLevel);
  r.Field(v, path, "spawnQualityLevel", z.spawnQualityLevel);
  r.Field(v, path, "jailQualityLevel", z.jailQualityLevel);
  r.Field(v, path, "numBoxes", z.numBoxes);
  r.Field(v, path, "unlockedAllAnimals", z.unlockedAllAnimals);
  return z;
}

template <class T, class ReadOne>
std::vector<T> ReadList(const Reader& r, const Json& root, const char* key, ReadOne readOne) {
  const Json& list = r.Required(root, key);
  std::string path = Quoted(key);
  r.ExpectArray(list, path);
  std::vector<T> out;
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(readOne(r, list[i], path + "[" + std::to_string(i) + "]"));
  return out;
}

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

Inventory ReadInventory(const Reader& r, const Json& root) {
  const Json& inv = r.Required(root, "Inventory");
  std::string path = "\"Inventory\"";
  r.ExpectObject(inv, path);
  Inventory out;
  // The map sits under "itemsData"; an object keyed by ids directly is taken as the map too.
  const Json* items = r.Optional(inv, "itemsData");
  if (items) {
    path += ".itemsData";
    r.ExpectObject(*items, path);
  } else if (AllKeysAreItemIds(inv)) {
    items = &inv;
  } else {
    return out;
  }
  for (const auto& [key, value] : items->items()) {
    std::int32_t id = 0;
    if (!ParseItemId(key, id)) r.FailAt(path, "key \"" + key + "\" is not an item id");
    std::string here = path + ".\"" + key + "\"";
    r.ExpectObject(value, here);
    ItemInventoryData entry(id, 0);
    r.Field(value, here, "itemId", entry.itemId);
    r.Field(value, here, "quantity", entry.quantity);
    out.itemsData[id] = entry;
  }
  return out;
}

// Runs `read` on root[key] when the optional record is present.
template <class Read>
void OptionalRecord(const Reader& r, const Json& root, const char* key, Read read) {
  const Json* v = r.Optional(root, key);
  if (!v) return;
  std::string path = Quoted(key);
  r.ExpectObject(*v, path);
  read(*v, path);
}

Player ReadPlayer(const Reader& r, const Json& root) {
  if (!root.is_object()) r.Fail("the record is not a JSON object");
  Player p;
  p.gold = r.Float(r.Required(root, "gold"), "\"gold\"");
  p.diamond = r.Float(r.Required(root, "diamond"), "\"diamond\"");
  p.AccountWorldDatas = ReadList<AccountWorldData>(r, root, "AccountWorldDatas", ReadWorld);
  p.AccountAnimalDatas = ReadList<AccountAnimalData>(r, root, "AccountAnimalDatas", ReadAnimal);
  p.PlayerZones = ReadList<PlayerZone>(r, root, "PlayerZones", ReadZone);
  p.Inventory = ReadInventory(r, root);

  if (const Json* gallery = r.Optional(root, "galleryStatus")) {
    r.ExpectArray(*gallery, "\"galleryStatus\"");
    p.galleryStatus.clear();
    for (std::size_t i = 0; i < gallery->size(); ++i) {
      p.galleryStatus.push_back(r.Bool((*gallery)[i], "\"galleryStatus\"[" + std::to_string(i) + "]"));
    }
  }

  // A record without a last login counts no offline time: it was "left" just now.
  p.lastLogin = DateTime::UtcNow();
  if (const Json* login = r.Optional(root, "lastLogin")) {
    std::string text = r.String(*login, "\"lastLogin\"");
    auto parsed = DateTime::Parse(text);
    if (!parsed) r.FailAt("\"lastLogin\"", "is not a date-time (\"" + text + "\")");
    p.lastLogin = *parsed;
  }

  OptionalRecord(r, root, "AnimalShopAdsData", [&](const Json& v, const std::string& path) {
    auto& d = p.AnimalShopAdsData;
    r.Field(v, path, "NumShowedAds", d.NumShowedAds);
    r.Field(v, path, "NumShowedAdsInSection", d.NumShowedAdsInSection);
    r.Field(v, path, "RandAnimal", d.RandAnimal);
    r.Field(v, path, "SectionTimer", d.SectionTimer);
  });
  OptionalRecord(r, root, "ExclamationMarkData", [&](const Json& v, const std::string& path) {
    auto& d = p.ExclamationMarkData;
    r.Field(v, path, "unseenObjectIdsInAnimalShop", d.unseenObjectIdsInAnimalShop);
    r.Field(v, path, "unseenObjectIdsInDressShop", d.unseenObjectIdsInDressShop);
    r.Field(v, path, "unseenObjectIdsInPowerUpShop", d.unseenObjectIdsInPowerUpShop);
  });
  OptionalRecord(r, root, "FreeDiamondAdsData", [&](const Json& v, const std::string& path) {
    auto& d = p.FreeDiamondAdsData;
    r.Field(v, path, "NumShowedAds", d.NumShowedAds);
    r.Field(v, path, "NumShowedAdsInSection", d.NumShowedAdsInSection);
    r.Field(v, path, "SectionTimer", d.SectionTimer);
    r.Field(v, path, "isClaimable", d.isClaimable);
  });
  OptionalRecord(r, root, "DoubleCoinProductionData", [&](const Json& v, const std::string& path) {
    r.Field(v, path, "StartDoubleCoinTime", p.DoubleCoinProductionData.StartDoubleCoinTime);
  });
  OptionalRecord(r, root, "TutorialSaveData", [&](const Json& v, const std::string& path) {
    auto& d = p.TutorialSaveData;
    r.Field(v, path, "TUTORIAL_PART1", d.TUTORIAL_PART1);
    r.Field(v, path, "TUTORIAL_PART2", d.TUTORIAL_PART2);
    r.Field(v, path, "TUTORIAL_PART3", d.TUTORIAL_PART3);
    r.Field(v, path, "TUTORIAL_PART4", d.TUTORIAL_PART4);
    r.Field(v, path, "TUTORIAL_PART5", d.TUTORIAL_PART5);
    r.Field(v, path, "TUTORIAL_PART6", d.TUTORIAL_PART6);
  });
  OptionalRecord(r, root, "LuckySpinSaveData", [&](const Json& v, const std::string& path) {
    auto& d = p.LuckySpinSaveData;
    r.Field(v, path, "FREE_SPIN", d.FREE_SPIN);
    r.Field(v, path, "SPIN_ADS", d.SPIN_ADS);
    r.Field(v, path, "SPIN_REWARD1", d.SPIN_REWARD1);
    r.Field(v, path, "SPIN_REWARD2", d.SPIN_REWARD2);
    r.Field(v, path, "SPIN_REWARD3", d.SPIN_REWARD3);
    r.Field(v, path, "SPIN_REWARD5", d.SPIN_REWARD5);
    r.Field(v, path, "SPIN_REWARD6", d.SPIN_REWARD6);
    r.Field(v, path, "SPIN_REWARD7", d.SPIN_REWARD7);
  });
  if (const Json* playtime = r.Optional(root, "Playtime")) {
    p.Playtime = r.Integer(*playtime, "\"Playtime\"", std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max());
  }
  return p;
}

}  // namespace

Player Player::ParsePlayer(const std::string& json, const std::string& source) {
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
  return ReadPlayer(reader, root);
}

std::optional<Player> Player::TryParsePlayer(const std::string& json, std::string& error, const std::string& source) {
  try {
    error.clear();
    return ParsePlayer(json, source);
  } catch (const PlayerParseError& e) {
    error = e.what();
    return std::nullopt;
  }
}

Player Player::ResetPlayer(const std::string& defaultRecordJson) {
  return ParsePlayer(defaultRecordJson, "PlayerData_default");
}

}  // namespace zoomix
