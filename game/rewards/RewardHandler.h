// RewardHandler: one reward line of a prize list, a picture and a short text (the lucky wheel's
// segment icons use it). PopulateContent sets the picture when one is given and the text when it is
// not empty; an empty text hides the text object.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Image;
class Text;

class RewardHandler : public Component {
 public:
  Image* image = nullptr;
  Text* text = nullptr;

  void PopulateContent(const SpritePtr& sprite, const std::string& content);
};

}  // namespace zoomix
