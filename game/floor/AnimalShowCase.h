// AnimalShowCase: the showcase window that celebrates a newly won animal: spinning rays behind the
// enlarged picture, a headline, the line with the level and species name, and the production per
// second. ShowCaseManager fills and opens it; it closes when its fade ends or when the player
// taps it (DisableShowCase), and then raises OnFinishShowCase(true).
//
// Object tree (AnimalShowCase::Create): a canvas "ShowCase" over the main screen carrying this
// component and the window's Animator (trigger "playFade"); "Container" (shown while open, with a
// CanvasGroup for the fade) holds "BG", "Rays", "Animal", "Headline" (ribbon with "Text"), "Name"
// and "Coin".
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiEvents.h"

namespace zoomix {

class Animator;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;

// Raised when the showcase window closes.
using OnFinishShowCase = Event<bool>;

class AnimalShowCase : public Component, public IUiClickHandler {
 public:
  static constexpr int kCanvasOrder = 40;  // above the main screen's canvas

  ::zoomix::OnFinishShowCase OnFinishShowCase;
  GameObject* Container = nullptr;
  Transform* rotator = nullptr;
  Transform* animalImageTransform = nullptr;
  Image* BG = nullptr;
  Image* rotatorImage = nullptr;
  Image* animalImage = nullptr;
  GameObject* headlineRibbon = nullptr;
  Text* headline = nullptr;
  Text* animalName = nullptr;
  Text* animalCoin = nullptr;
  CanvasGroup* fadeGroup = nullptr;
  Animator* showCaseAnimator = nullptr;
  float bgAlpha = 80.0f;
  float normalAlpha = 255.0f;
  std::string coinPerSecondsTextID = "COIN_SECOND";
  std::string animalTypeTextID = "TYPEANIMALID_";
  std::string headlineTextID = "NEW_ANIMAL";

  void Awake() override;
  void OnDestroy() override;

  // Picture only: no name or production, headline hidden.
  void LoadAnimalSprite(SpritePtr sprite);
  // Picture, name line (level and species) and production line.
  void LoadAnimalData(SpritePtr sprite, const std::string& name, const std::string& cp, const std::string& type);
  void EnableShowCase();
  void DisableShowCase();
  std::string FetchLocalize(const std::string& textID) const;
  bool IsOpen() const;

  // A tap anywhere on the open window closes it.
  void OnPointerClick(const PointerEventData& e) override;

  // The window under a new canvas object, closed.
  static AnimalShowCase* Create();

 private:
  void SetPicture(SpritePtr sprite);
  void RefreshFonts();

  Tween spin_;
};

}  // namespace zoomix
