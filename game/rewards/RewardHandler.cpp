/*
 * Fills one picture-and-text line and skips whichever part is not wired up.
 */
#include "game/rewards/RewardHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zoomix {

void RewardHandler::PopulateContent(const SpritePtr& sprite, const std::string& content) {
  if (image && sprite) image->SetSprite(sprite);
  if (!text) return;
  if (content.empty()) {
    text->gameObject().SetActive(false);
    return;
  }
  // Switched on again because an earlier empty text may have hidden it.
  text->gameObject().SetActive(true);
  text->SetText(content);
}

}  // namespace zoomix
