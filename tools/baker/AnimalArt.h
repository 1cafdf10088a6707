// AnimalArt: draws one species at one level, dressed in one element, from its Look.
// Every animal is a front-facing cartoon: a big head on a small body, sitting on the ground line.
// Baby, Teen and Adult share the species' features and grow in size and detail; Teens and Adults
// wear the element dress (scarf and badge, plus headgear for Adults); the Hero is the Adult with a
// cape, mask and star; the Golden animal is the Adult in gold with a crown.
#pragma once
#include <map>
#include <string>

#include "tools/baker/Looks.h"
#include "tools/baker/Picture.h"

namespace bake {

enum class Stage { Baby, Teen, Adult, Hero, Golden };

// `element` is 0..3 (a DecorType) for Teen and Adult, ignored otherwise.
Picture DrawAnimal(const Look& look, const std::map<std::string, ElementColours>& elements, Stage stage, int element,
                   const std::string& pictureName);
// The species' head on a round badge: the jail avatar named after the species.
Picture DrawAvatar(const Look& look, const std::string& pictureName);

}  // namespace bake
