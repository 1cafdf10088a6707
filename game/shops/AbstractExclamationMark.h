// AbstractExclamationMark: the new-item mark on a shop's button of the main screen. It holds the
// saved set of ids the player has not yet seen in that shop (the very set of the player record's
// ExclamationMarkData, so every change is saved with the record) and shows the mark exactly while
// ids remain. Merges (MatchingSystem::OnReadyToMerge) may make new things sellable; each shop's
// subclass says whether a merge marks it and which ids. The main screen draws the mark: it hands
// over its picture with SetMarkImage, or reads isShown() / listens to OnMarkChanged.
#pragma once
#include <cstdint>
#include <optional>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace zoomix {

class Animal;
class Image;
struct AnimalData;

class AbstractExclamationMark : public Component {
 public:
  void Start() override;
  void OnDestroy() override;

  void SetMarkImage(Image* image);
  bool isShown() const { return shown_; }
  Event<bool> OnMarkChanged;

  // The saved set (empty and unsaved until InitUnseenObjectId ran).
  std::set<std::int32_t>& unseenObjectId();
  bool started() const { return unseen_ != nullptr; }

  void OnReadyToMergeAnimal(Animal* animal, const AnimalData* newAnimalData, bool newAnimalFlag);
  void ToggleExclamationMark(bool isOn);
  void ToggleExclamationMark();
  void AddUnseenObjectIds(const std::optional<std::set<std::int32_t>>& objectIds);
  void RemoveUnseenObjectId(std::int32_t objectId);

 protected:
  virtual void InitUnseenObjectId() = 0;
  virtual bool ShowExclamationMarkOnMerge(const AnimalData& newAnimalData) = 0;
  virtual std::optional<std::set<std::int32_t>> GetObjectIds(const AnimalData& newAnimalData) = 0;
  // Steps a subclass adds after the shared start step.
  virtual Routine AfterStart();
  void SetUnseen(std::set<std::int32_t>* set) { unseen_ = set; }

 private:
  Routine StartStep();

  std::set<std::int32_t>* unseen_ = nullptr;
  std::set<std::int32_t> empty_;
  Handle<Image> image_;
  bool shown_ = false;
  ListenerId mergeListener_ = 0;
};

}  // namespace zoomix
