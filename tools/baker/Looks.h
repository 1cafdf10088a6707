// Looks: how each species and each element dress is drawn, read from assets/animals/species.json
// and assets/animals/elements.json. A species entry names its build (body plan), ears, tail,
// snout, feet, colours and extra features; unknown values are errors naming the species and key.
#pragma once
#include <map>
#include <set>
#include <string>

#include "tools/baker/Draw.h"

namespace bake {

struct Look {
  std::string name;
  std::string build, ears, tail, snout, feet;
  double size = 1.0;
  Rgb fur, belly, accent, dark, nose;
  Rgb muzzle, face, head;           // default to belly / fur when not given
  bool hasBabyFur = false;
  Rgb babyFur, babyBelly;
  std::set<std::string> features;
  bool Has(const std::string& f) const { return features.count(f) > 0; }
};

struct ElementColours {
  Rgb main, light, glow, dark;
};

std::map<std::string, Look> LoadLooks(const std::string& path);
std::map<std::string, ElementColours> LoadElementColours(const std::string& path);

// The element tags in DecorType order: Fire, Thunder, Water, Blade.
inline const char* const kElementTags[4] = {"FIRE", "THUNDER", "ICE", "BLADE"};

}  // namespace bake
