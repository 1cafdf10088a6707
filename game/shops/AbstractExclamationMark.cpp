/*
 * Keeps a shop's mark in step with a set of ids that the subclass supplies. The start coroutine
 * waits for the player record and the matching system, subscribes to merges, lets the subclass
 * hand over its set and sets the mark from it. Later additions and removals change that borrowed
 * set in place, then update the picture and tell listeners.
 */
#include "game/shops/AbstractExclamationMark.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/floor/MatchingSystem.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void AbstractExclamationMark::Start() { StartCoroutine(StartStep()); }

Routine AbstractExclamationMark::StartStep() {
  co_await WaitUntil{[] { return PlayerManager::Instance() != nullptr && MatchingSystem::Instance() != nullptr; }};
  // A handle instead of this: a merge raised after the component is gone finds nothing and is
  // ignored.
  Handle<AbstractExclamationMark> self(this);
  mergeListener_ = MatchingSystem::Instance()->OnReadyToMerge.AddListener(
      [self](Animal* animal, const AnimalData* data, bool flag) {
        if (AbstractExclamationMark* mark = self.Get()) mark->OnReadyToMergeAnimal(animal, data, flag);
      });
  InitUnseenObjectId();
  ToggleExclamationMark();
  co_await AfterStart();
}

Routine AbstractExclamationMark::AfterStart() { co_return; }

void AbstractExclamationMark::OnDestroy() {
  if (MatchingSystem* matching = MatchingSystem::Instance(); matching && mergeListener_) {
    matching->OnReadyToMerge.RemoveListener(mergeListener_);
  }
  // The set belongs to someone else; with the pointer cleared, started() is false and late adds or
  // removals do nothing.
  unseen_ = nullptr;
}

void AbstractExclamationMark::SetMarkImage(Image* image) {
  image_ = image;
  if (image) image->gameObject().SetActive(shown_);
}

std::set<std::int32_t>& AbstractExclamationMark::unseenObjectId() { return unseen_ ? *unseen_ : empty_; }

void AbstractExclamationMark::OnReadyToMergeAnimal(Animal*, const AnimalData* newAnimalData, bool) {
  if (!newAnimalData || !started()) return;
  if (!ShowExclamationMarkOnMerge(*newAnimalData)) return;
  ToggleExclamationMark(true);
  std::optional<std::set<std::int32_t>> ids = GetObjectIds(*newAnimalData);
  if (ids && !ids->empty()) AddUnseenObjectIds(ids);
}

void AbstractExclamationMark::ToggleExclamationMark(bool isOn) {
  // Compared before the assignment, so repeating a state sets the picture again but raises no
  // event.
  const bool changed = shown_ != isOn;
  shown_ = isOn;
  if (Image* image = image_.Get()) image->gameObject().SetActive(isOn);
  if (changed) OnMarkChanged.Invoke(isOn);
}

void AbstractExclamationMark::ToggleExclamationMark() { ToggleExclamationMark(!unseenObjectId().empty()); }

void AbstractExclamationMark::AddUnseenObjectIds(const std::optional<std::set<std::int32_t>>& objectIds) {
  if (!objectIds || objectIds->empty() || !unseen_) return;
  unseen_->insert(objectIds->begin(), objectIds->end());
  ToggleExclamationMark(true);
}

void AbstractExclamationMark::RemoveUnseenObjectId(std::int32_t objectId) {
  if (!unseen_) return;
  unseen_->erase(objectId);
  ToggleExclamationMark();
}

}  // namespace zoomix
