// Player::ResetPlayer(): a new game's record from the text resource "PlayerData_default". The
// record library reads the text; finding it in the content folder is the game's part.
#include "engine/core/Resources.h"
#include "game/record/Player.h"

namespace zoomix {

Player Player::ResetPlayer() {
  auto text = Resources::LoadText("PlayerData_default");
  if (!text) throw PlayerParseError("PlayerData_default: the resource is missing");
  return ResetPlayer(*text);
}

}  // namespace zoomix
