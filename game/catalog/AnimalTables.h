// Readers of the two animal resources: "animalData" (a JSON array of AnimalData) and "animalOrder"
// (an object whose "order" holds one "id:id:id" string per zone). Both throw ContentError naming
// the resource, element and key of the first fault.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/catalog/AnimalData.h"

namespace zoomix {

std::vector<AnimalData> ParseAnimalDatas(const std::string& jsonText);
std::vector<std::vector<std::int32_t>> ParseAnimalOrder(const std::string& jsonText);

}  // namespace zoomix
