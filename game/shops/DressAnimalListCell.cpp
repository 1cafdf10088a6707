/*
 * Holds one species' picture, lock state and new-item mark. SetAnimalData puts the cell in the
 * locked state, and Unlock later swaps the picture. Clearing the mark takes two steps: the
 * carousel has to report this cell as centred, which sets isFirstSeen, and the cell then has to be
 * disabled, when OnDisable hides the mark and passes the species id to RemoveUnseenObjectId.
 */
#include "game/shops/DressAnimalListCell.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/catalog/AnimalManager.h"
#include "game/shops/DressExclamationMark.h"
#include "game/shops/DressScrollRect.h"

namespace zoomix {

RectTransform* DressAnimalListCell::rectTransform() const { return RectTransform::Of(gameObject()); }

void DressAnimalListCell::SetAnimalData(const AnimalData& data, float width) {
  animalData = data;
  if (image) image->SetPreserveAspect(true);
  isLocked = true;
  SetSprite();
  SetSize(width);
}

void DressAnimalListCell::SetSprite() {
  if (!image) return;
  SpritePtr sprite;
  if (isLocked) {
    sprite = Sprites::Get("Jails", "QUESTION");
  } else if (const AnimalManager* animals = AnimalManager::Instance()) {
    sprite = animals->GetAnimalSprite(animalData);
  }
  image->SetSprite(sprite);
  // Without a sprite the image becomes a rounded plain panel, grey while locked and yellowish once
  // unlocked, so the cell stays visible.
  image->SetColor(sprite ? Color::white() : (isLocked ? Color(0.6f, 0.6f, 0.65f) : Color(0.95f, 0.8f, 0.5f)));
  image->SetCornerRadius(sprite ? 0.0f : 60.0f);
}

void DressAnimalListCell::SetSize(float width) {
  if (RectTransform* box = rectTransform()) box->SetSizeDelta({width, box->sizeDelta().y});
}

void DressAnimalListCell::Unlock() {
  if (!isLocked) return;
  isLocked = false;
  SetSprite();
}

bool DressAnimalListCell::markShown() const { return exclamationMark && exclamationMark->gameObject().activeSelf(); }

void DressAnimalListCell::TurnOnExclamationMark(DressExclamationMark* mark, DressScrollRect* carousel) {
  if (!markShown()) {
    shopMark_ = mark;
    carousel_ = carousel;
    // An id of 0 means not subscribed, which keeps a repeated call from adding a second listener.
    if (carousel && seenListener_ == 0) {
      Handle<DressAnimalListCell> self(this);
      seenListener_ = carousel->OnCenterAtItem.AddListener([self](DressAnimalListCell* cell) {
        if (DressAnimalListCell* me = self.Get()) me->IsItemSeen(cell);
      });
    }
    // The room centres a species before it turns marks on, so that event has already passed; the
    // current species is therefore checked directly.
    IsItemSeen(carousel ? carousel->currentSpecies() : nullptr);
  }
  if (exclamationMark) exclamationMark->gameObject().SetActive(true);
}

void DressAnimalListCell::TurnOffExclamationMark() {
  if (exclamationMark) exclamationMark->gameObject().SetActive(false);
}

void DressAnimalListCell::IsItemSeen(DressAnimalListCell* cell) {
  if (cell != this) return;
  isFirstSeen = true;
  if (DressScrollRect* carousel = carousel_.Get(); carousel && seenListener_) carousel->OnCenterAtItem.RemoveListener(seenListener_);
  seenListener_ = 0;
}

void DressAnimalListCell::OnDisable() {
  // A cell that was not centred keeps its mark for the next visit.
  if (!isFirstSeen) return;
  isFirstSeen = false;
  TurnOffExclamationMark();
  if (DressExclamationMark* mark = shopMark_.Get()) mark->RemoveUnseenObjectId(animalData.animalType.id);
}

}  // namespace zoomix
