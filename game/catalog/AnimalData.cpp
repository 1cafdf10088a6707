/*
 * Gives the tag that stands for an element inside picture names; 2 gives ICE.
 */
#include "game/catalog/AnimalData.h"

namespace zoomix {

std::string DecorTypeTag(int decorType) {
  switch (decorType) {
    case 0: return "FIRE";
    case 1: return "THUNDER";
    case 2: return "ICE";
    case 3: return "BLADE";
    default: return "";
  }
}

}  // namespace zoomix
