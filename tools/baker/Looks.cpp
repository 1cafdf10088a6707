// Reading and checking the species looks and element colours.
#include "tools/baker/Looks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace bake {
namespace {

// Reads the whole file, then parses it with nlohmann's exceptions turned off. A syntax error
// therefore yields a discarded value instead of a parse exception, and broken JSON and a
// non-object top level both end in one error that names the path.
nlohmann::json ReadJson(const std::string& path) {
  std::ifstream f(path);
  if (!f) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << f.rdbuf();
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error(path + ": not a JSON object");
  return j;
}

// Returns the text under `key` if it equals an entry of `allowed` exactly, case included. A
// missing key, a non-string and an unlisted word all throw, with `where` naming the file and
// species.
std::string Choice(const std::string& where, const nlohmann::json& node, const char* key,
                   const std::vector<std::string>& allowed) {
  if (!node.contains(key) || !node[key].is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a string");
  const std::string v = node[key].get<std::string>();
  for (const auto& a : allowed) {
    if (a == v) return v;
  }
  throw std::runtime_error(where + ": \"" + key + "\" has unknown value \"" + v + "\"");
}

// Hex's own message doesn't know where the text came from, so its exception is caught and thrown
// again with the species or element and the key in front.
Rgb Colour(const std::string& where, const nlohmann::json& node, const char* key) {
  if (!node.contains(key) || !node[key].is_string()) throw std::runtime_error(where + ": \"" + key + "\" must be a colour");
  try {
    return Hex(node[key].get<std::string>());
  } catch (const std::exception& e) {
    throw std::runtime_error(where + ": \"" + key + "\": " + e.what());
  }
}

// The full vocabulary of "features". LoadLooks rejects a word that is not listed here, so a new
// feature must be added to this list before a species can use it.
const std::vector<std::string> kFeatures = {
    "buckteeth", "whiskers", "spikes", "wings", "frogeyes", "spots", "smalleyes", "badgermask", "darklegs",
    "wool", "whitecheeks", "facedisc", "chevrons", "bigeyes", "stripes", "manestrip", "eyepatches", "tall",
    "patches", "ossicones", "tusks", "bristles", "warts", "mane", "blush", "horn", "folds", "tearmarks",
    "longneck", "fluffy", "whiteface", "flippers", "darkcap", "bigspots", "longtusks", "antlers",
    "narwhaltusk", "orcapatch", "dorsal", "shaggy", "hairtuft"};

}  // namespace

// Builds one Look per species, keyed by its JSON name. The first fault throws, so the caller gets
// a complete map or none.
std::map<std::string, Look> LoadLooks(const std::string& path) {
  const nlohmann::json doc = ReadJson(path);
  std::map<std::string, Look> looks;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // Keys starting with '_' are passed over without any checks, which leaves room for notes in
    // the JSON.
    if (it.key().empty() || it.key()[0] == '_') continue;
    const std::string where = path + ": species \"" + it.key() + "\"";
    const nlohmann::json& n = it.value();
    if (!n.is_object()) throw std::runtime_error(where + ": must be an object");
    Look l;
    l.name = it.key();
    l.build = Choice(where, n, "build", {"round", "slim", "big", "bird", "tall", "seal", "sea"});
    l.ears = Choice(where, n, "ears", {"long", "round", "small", "pointed", "tufted", "floppy", "horse", "big", "none", "owl"});
    l.tail = Choice(where, n, "tail",
                    {"puff", "bushy", "fox", "thin", "stripy", "short", "curly", "feathers", "fluke", "otter", "none"});
    l.snout = Choice(where, n, "snout",
                     {"muzzle", "button", "pointed", "long", "pig", "hippo", "duck", "hook", "cone", "puffin", "trunk",
                      "whiskerpad", "frog", "mole", "none"});
    l.feet = Choice(where, n, "feet", {"paws", "hooves", "stumpy", "webbed", "bird", "longlegs", "flippers", "claws"});
    // Optional: without it the Look keeps its default size of 1.0.
    if (n.contains("size")) {
      if (!n["size"].is_number()) throw std::runtime_error(where + ": \"size\" must be a number");
      l.size = n["size"].get<double>();
    }
    l.fur = Colour(where, n, "fur");
    l.belly = Colour(where, n, "belly");
    l.accent = Colour(where, n, "accent");
    l.dark = Colour(where, n, "dark");
    l.nose = Colour(where, n, "nose");
    // These three fall back on colours read just above, so they must stay below `belly` and `fur`.
    // A species giving just "face" gets a belly-coloured muzzle and a fur-coloured head.
    l.muzzle = n.contains("muzzle") ? Colour(where, n, "muzzle") : l.belly;
    l.face = n.contains("face") ? Colour(where, n, "face") : l.fur;
    l.head = n.contains("head") ? Colour(where, n, "head") : l.fur;
    // "babyFur" switches the baby colours on. A "babyBelly" without it is not read, and "babyFur"
    // alone reuses the adult belly.
    if (n.contains("babyFur")) {
      l.hasBabyFur = true;
      l.babyFur = Colour(where, n, "babyFur");
      l.babyBelly = n.contains("babyBelly") ? Colour(where, n, "babyBelly") : l.belly;
    }
    if (n.contains("features")) {
      if (!n["features"].is_array()) throw std::runtime_error(where + ": \"features\" must be a list");
      for (const auto& f : n["features"]) {
        // A list entry that is not a string becomes an empty text, which matches no known feature
        // and so takes the same error path as a misspelt one.
        const std::string v = f.is_string() ? f.get<std::string>() : std::string();
        bool known = false;
        for (const auto& k : kFeatures) known = known || k == v;
        if (!known) throw std::runtime_error(where + ": unknown feature \"" + v + "\"");
        // A set, so a feature listed twice counts once.
        l.features.insert(v);
      }
    }
    looks[l.name] = l;
  }
  return looks;
}

// Walks kElementTags rather than the file: each tag must be present with all four colours, while
// other entries in the file are ignored. The result is keyed by tag, such as "ICE".
std::map<std::string, ElementColours> LoadElementColours(const std::string& path) {
  const nlohmann::json doc = ReadJson(path);
  std::map<std::string, ElementColours> out;
  for (const char* tag : kElementTags) {
    const std::string where = path + ": element \"" + tag + "\"";
    if (!doc.contains(tag) || !doc[tag].is_object()) throw std::runtime_error(where + ": missing");
    const nlohmann::json& n = doc[tag];
    out[tag] = ElementColours{Colour(where, n, "main"), Colour(where, n, "light"), Colour(where, n, "glow"), Colour(where, n, "dark")};
  }
  return out;
}

}  // namespace bake
