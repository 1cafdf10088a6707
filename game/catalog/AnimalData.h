// The animal catalogue's records: AnimalLevel, DecorType (the element a dressed animal wears), the
// species record AnimalType and AnimalData, one species at one level as read from "animalData".
#pragma once
#include <cstdint>
#include <string>

namespace zoomix {

enum class AnimalLevel : std::int32_t { Baby = 1, Teen = 2, Adult = 3, Hero = 4, Golden = 5 };

// The element of a dress. Teen and Adult pictures carry its tag inside their names.
enum class DecorType : std::int32_t { Fire = 0, Thunder = 1, Water = 2, Blade = 3 };

// "FIRE", "THUNDER", "ICE", "BLADE" for 0..3, empty for any other value.
std::string DecorTypeTag(int decorType);

struct AnimalType {
  std::int32_t id = 0;  // species id, 1-based
  std::string name;
  std::string description;
  std::int32_t worldIndex = 0;  // global, 0-based
};

struct AnimalData {
  std::int32_t level = 0;  // an AnimalLevel value
  std::string spriteName;
  DecorType decorType = DecorType::Fire;  // the element worn by default
  float gold = 0.0f;                      // coins per production cycle before the dress bonus
  std::int32_t interval = 0;              // seconds per production cycle
  AnimalType animalType;
};

}  // namespace zoomix
