// AnimationRemover: the removal effect that shows where a hero vanished at its jail: a glow with
// the Baby picture of the hero's species (none for a zone's last species, whose golden animal
// appears in its place) that pops, grows and fades, then calls back and returns to the pool of
// HeroRemoverManager.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class SpriteRenderer;

class AnimationRemover : public Component {
 public:
  SpritePtr baby;
  int layer = 0;
  SpriteRenderer* sprite = nullptr;  // shows `baby`
  SpriteRenderer* glow = nullptr;    // the burst of light behind it
  bool visible = false;
  std::function<void()> onCompleteAction;

  void InitAnimation(SpritePtr babySprite, int renderLayer);
  // On `layer` at the height's drawing order: wait 0.1 s, squash to 0.75 in 0.15 s, then grow to
  // 1.5 and fade out in 0.5 s; at the fade's end onComplete (if any), reset and back to the pool.
  void StartRemoveAnimation(std::function<void()> onComplete);

 private:
  Routine Play();
  void Finish();
};

}  // namespace zoomix
