/*
 * Derives a species group's title id by plain text edits on a record name.
 */
#include "game/shops/SpeciesContainer.h"

#include "game/shops/ShopText.h"

namespace zoomix {

void SpeciesContainer::SetLocalizeID(const std::string& typeName) {
  std::string species = typeName;
  // Each pass searches from the start again: "BABY POLAR BEAR" becomes "POLAR BEAR" and ends as
  // "TYPEANIMALID_POLARBEAR".
  for (std::size_t at = species.find("BABY "); at != std::string::npos; at = species.find("BABY ")) species.erase(at, 5);
  std::string compact;
  for (char c : species) {
    if (c != ' ') compact += c;
  }
  titleId = shoptext::Format("{0}{1}", {LsTypeID, compact});
}

}  // namespace zoomix
