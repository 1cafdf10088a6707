/*
 * Plays a pooled removal effect and restores it for its next use. InitAnimation has to come first,
 * since StartRemoveAnimation reads the picture and layer it stored; the tweens started by Play
 * then lead to Finish, which calls back, resets the looks and returns the object.
 */
#include "game/floor/AnimationRemover.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/floor/Animal.h"
#include "game/floor/HeroRemoverManager.h"

namespace zoomix {

void AnimationRemover::InitAnimation(SpritePtr babySprite, int renderLayer) {
  baby = std::move(babySprite);
  layer = renderLayer;
}

void AnimationRemover::StartRemoveAnimation(std::function<void()> onComplete) {
  onCompleteAction = std::move(onComplete);
  gameObject().SetLayerRecursively(layer);
  const int order = Animal::OrderForHeight(transform().localPosition().y);
  if (sprite) {
    sprite->SetSprite(baby);
    sprite->SetSortingOrder(order);
  }
  if (glow) glow->SetSortingOrder(order - 1);
  StartCoroutine(Play());
}

Routine AnimationRemover::Play() {
  co_await WaitForSeconds{0.1f};
  Handle<AnimationRemover> self(this);
  Tweens::Scale(transform(), 0.75f, 0.15f).OnComplete([self] {
    AnimationRemover* r = self.Get();
    if (!r) return;
    Tweens::Scale(r->transform(), 1.5f, 0.5f);
    if (r->glow) Tweens::Fade(*r->glow, 0.0f, 0.5f);
    if (!r->sprite) {
      r->Finish();
      return;
    }
    Tweens::Fade(*r->sprite, 0.0f, 0.5f).OnComplete([self] {
      if (AnimationRemover* rr = self.Get()) rr->Finish();
    });
  });
}

// The callback goes first, because the one from AnimationManager reads this effect's position, and
// it is moved out so the pooled effect keeps no hold on it. White undoes the fades, which left the
// colours transparent.
void AnimationRemover::Finish() {
  std::function<void()> done = std::move(onCompleteAction);
  onCompleteAction = nullptr;
  if (done) done();
  if (sprite) {
    sprite->SetSprite(nullptr);
    sprite->SetColor(Color::white());
  }
  if (glow) glow->SetColor(Color::white());
  transform().SetLocalScale(Vector3(1, 1, 1));
  if (HeroRemoverManager* pool = HeroRemoverManager::Instance()) pool->BackToPool(gameObject());
}

}  // namespace zoomix
