// Reading the picture names out of the content tables.
#include "tools/baker/Content.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "tools/baker/Looks.h"

namespace bake {
namespace {

// Turns three JSON tables into the lists of picture names that the bake jobs draw from. Small
// checked readers fetch each value, and each gets a text saying where in the table it is, so that
// a bad value is reported with its place. The first problem throws, so a caller receives either
// complete lists or none. Species and item pictures are listed once each, in order of first
// appearance, while animals, zones and worlds keep one entry per table element. A separate
// function derives the name of an animal picture in another element's dress.
nlohmann::json ReadArray(const std::string& path) {
  std::ifstream f(path);
  if (!f) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << f.rdbuf();
  // Parsing with exceptions off returns a discarded value on bad syntax, so broken text and a
  // wrong top-level type both end in an error that names the path.
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_array()) throw std::runtime_error(path + ": not a JSON array");
  return j;
}

std::string Str(const nlohmann::json& n, const char* key, const std::string& where) {
  // The order of the tests matters: on a const object, operator[] requires that the key exists, so
  // contains must come first.
  if (!n.is_object() || !n.contains(key) || !n[key].is_string() || n[key].get<std::string>().empty())
    throw std::runtime_error(where + ": \"" + key + "\" must be a non-empty string");
  return n[key].get<std::string>();
}

int Int(const nlohmann::json& n, const char* key, const std::string& where) {
  if (!n.is_object() || !n.contains(key) || !n[key].is_number_integer())
    throw std::runtime_error(where + ": \"" + key + "\" must be an integer");
  return n[key].get<int>();
}

std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) out.push_back(cur), cur.clear();
    else cur += c;
  }
  // The last piece is added even when it is empty, and empty pieces in the middle are kept, so
  // positions never shift: "a::b" gives "a", "" and "b".
  out.push_back(cur);
  return out;
}

void AddUnique(std::vector<std::string>& v, const std::string& s) {
  if (std::find(v.begin(), v.end(), s) == v.end()) v.push_back(s);
}

}  // namespace

std::string DressedName(const AnimalEntry& e, int element) {
  // Neither index is checked here. ReadContent limits decorType to 0..3, but the caller must pass
  // a valid element.
  const std::string from = kElementTags[e.decorType], to = kElementTags[element];
  std::string out = e.spriteName;
  if (element == e.decorType) return out;
  std::size_t pos = 0;
  while ((pos = out.find(from, pos)) != std::string::npos) {
    out.replace(pos, from.size(), to);
    // Continues behind the inserted tag. If the new tag contained the old one, searching from the
    // same place would find it again and never end.
    pos += to.size();
  }
  return out;
}

ContentNames ReadContent(const std::string& dir) {
  ContentNames c;
  {
    const std::string path = dir + "/animalData.json";
    const nlohmann::json a = ReadArray(path);
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string where = path + ": element " + std::to_string(i);
      AnimalEntry e;
      e.level = Int(a[i], "level", where);
      e.spriteName = Str(a[i], "spriteName", where);
      e.decorType = Int(a[i], "decorType", where);
      if (e.decorType < 0 || e.decorType > 3) throw std::runtime_error(where + ": \"decorType\" must be 0..3");
      if (e.level < 1 || e.level > 5) throw std::runtime_error(where + ": \"level\" must be 1..5");
      // The level read above has already proved that the element is an object. This test makes the
      // lookups of "type" below valid, and Str then rejects a "type" that is not an object itself.
      if (!a[i].contains("type")) throw std::runtime_error(where + ": \"type\" is missing");
      e.species = Str(a[i]["type"], "name", where + ": \"type\"");
      e.speciesId = Int(a[i]["type"], "id", where + ": \"type\"");
      c.animals.push_back(e);
      AddUnique(c.species, e.species);
    }
  }
  {
    const std::string path = dir + "/ItemsData.json";
    const nlohmann::json a = ReadArray(path);
    for (std::size_t i = 0; i < a.size(); ++i) {
      const std::string where = path + ": element " + std::to_string(i);
      AddUnique(c.itemSprites, Str(a[i], "spriteName", where));
    }
  }
  {
    const std::string path = dir + "/zoneData.json";
    const nlohmann::json a = ReadArray(path);
    for (std::size_t z = 0; z < a.size(); ++z) {
      const std::string where = path + ": zone " + std::to_string(z);
      c.zoneIcons.push_back(Str(a[z], "spriteNameIcon", where));
      // Must come before the loop, which indexes the list directly. An empty list passes and
      // simply adds no worlds.
      if (!a[z].contains("worldData") || !a[z]["worldData"].is_array())
        throw std::runtime_error(where + ": \"worldData\" must be a list");
      for (std::size_t w = 0; w < a[z]["worldData"].size(); ++w) {
        const nlohmann::json& n = a[z]["worldData"][w];
        const std::string wh = where + ": world " + std::to_string(w);
        WorldEntry e;
        // The zone number is the position in the table, not a value read from it, so reordering
        // the zones renumbers them.
        e.zone = static_cast<int>(z);
        e.id = Int(n, "id", wh);
        e.ground = Str(n, "spriteName", wh);
        e.background = Str(n, "spriteNameBG", wh);
        e.jail = Str(n, "spriteNameJail", wh);
        e.icon = Str(n, "spriteNameIcon", wh);
        // A name without a colon gives a single tree. The order of the pieces is kept, since the
        // position stands for the tree level.
        e.trees = Split(Str(n, "treeSpriteName", wh), ':');
        c.worlds.push_back(e);
      }
    }
  }
  return c;
}

}  // namespace bake
