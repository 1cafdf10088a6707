/*
 * Celebrates a newly gained animal by hiding it on the floor, flying a copy of its picture to a
 * fixed point and opening the showcase window. AnimalManager's OnOpenNewAnimal event starts the
 * flight; two other entry points skip it, one waiting first and one opening at once. These paths
 * meet in OpenShowCasePopup, which fills the window before StartWindow shows it and times its
 * fade. They share newAnimal: Keep sets it, and ResetShowCase, called when the window reports its
 * end, shows the animal again and clears it.
 */
#include "game/floor/ShowCaseManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalShowCase.h"
#include "game/floor/FloorArt.h"
#include "game/floor/SpawnManager.h"
#include "game/state/Helper.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

constexpr Vector3 kFlightTarget(0.0f, -1.0f, 0.0f);
constexpr int kFlyerOrder = 26000;  // above every animal on the floor

// Without a player manager the tutorial counts as unfinished, so the flight showcase stays off.
bool TutorialPart1Done() {
  const PlayerManager* player = PlayerManager::Instance();
  return player && player->Player().TutorialSaveData.TUTORIAL_PART1 != 0;
}

SpritePtr PictureOf(const AnimalData& data) { return FloorArt::AnimalPicture(data); }

}  // namespace

// flyer_ is set only when the copy is created here. With an objectForAnimation assigned beforehand
// it stays null, which is why Flight tests it before use.
void ShowCaseManager::Awake() {
  if (!ClaimInstance()) return;
  if (!animalShowCase) animalShowCase = AnimalShowCase::Create();
  showCaseAnimator = animalShowCase->showCaseAnimator;
  if (!objectForAnimation) {
    objectForAnimation = GameObject::Create("ShowCaseFlyer", &transform());
    flyer_ = objectForAnimation->AddComponent<SpriteRenderer>();
    flyer_->SetSortingOrder(kFlyerOrder);
    objectForAnimation->SetActive(false);
  }
}

void ShowCaseManager::Start() { StartCoroutine(Subscribe()); }

// AnimalManager may not exist yet when Start runs, so the subscription waits for it. Both lambdas
// capture this, so their ids are kept for OnDestroy to unsubscribe them.
Routine ShowCaseManager::Subscribe() {
  co_await WaitUntil{[] { return AnimalManager::Instance() != nullptr; }};
  openListener_ = AnimalManager::Instance()->OnOpenNewAnimal.AddListener(
      [this](Animal* animal, const AnimalData* data, bool isNew) { OpenAnimalShowCase(animal, data, isNew); });
  if (animalShowCase) finishListener_ = animalShowCase->OnFinishShowCase.AddListener([this](bool value) { ResetShowCase(value); });
}

void ShowCaseManager::OnDestroy() {
  if (Instance() == this) {
    if (AnimalManager* animals = AnimalManager::Instance()) animals->OnOpenNewAnimal.RemoveListener(openListener_);
    if (animalShowCase) animalShowCase->OnFinishShowCase.RemoveListener(finishListener_);
  }
  ReleaseInstance();
}

bool ShowCaseManager::CheckNewAnimal(const AnimalData& animalData) const {
  const PlayerManager* player = PlayerManager::Instance();
  return player && !player->HasAnimal(animalData.animalType.id, animalData.level);
}

std::string ShowCaseManager::FetchAnimalType(std::int32_t animalLevel) {
  switch (animalLevel) {
    case 1: return "BABY";
    case 2: return "TEEN";
    case 3: return "HERO";
    case 5: return "GOLDEN";
    default: return "";
  }
}

// The old animal has to be shown before newAnimal is overwritten, since that handle is the
// manager's one record of it. The same animal kept again is left as it is.
void ShowCaseManager::Keep(Animal* animal, const AnimalData* animalData) {
  Animal* kept = newAnimal.Get();
  if (kept && kept != animal) kept->SetPictureVisible(true);
  newAnimal = Handle<Animal>(animal);
  newAnimalData = animalData;
}

void ShowCaseManager::SetUpNewAnimal(Animal* animal, const AnimalData* animalData, bool newAnimalFlag) {
  if (newAnimalFlag) Keep(animal, animalData);
}

// The running flight is stopped first because both would move the same objectForAnimation. The
// interrupted flight then opens no window, and the new one starts from its own animal.
void ShowCaseManager::OpenAnimalShowCase(Animal* animal, const AnimalData* animalData, bool newAnimalFlag) {
  if (!TutorialPart1Done() || !newAnimalFlag || !animal || !animalData) return;
  StopCoroutine(flight_);
  Keep(animal, animalData);
  animal->SetPictureVisible(false);
  flight_ = StartCoroutine(Flight(Handle<Animal>(animal), animalData));
}

// The animal is read before the first wait, for its position and layer, so the flight goes on even
// if the animal is gone midway. animalData is used again after the last frame, so the entry must
// outlive the flight.
Routine ShowCaseManager::Flight(Handle<Animal> animal, const AnimalData* animalData) {
  Animal* a = animal.Get();
  if (!a || !objectForAnimation) co_return;
  Transform& copy = objectForAnimation->transform();
  const Vector3 origin = a->transform().position();
  if (flyer_) {
    flyer_->SetSprite(PictureOf(*animalData));
    flyer_->transform().SetLocalScale(SpawnManager::Instance() ? SpawnManager::Instance()->animalMaxScale : Vector3(0.8f, 0.8f, 1));
  }
  objectForAnimation->SetLayerRecursively(a->gameObject().layer());
  copy.SetPosition(Vector3(origin.x, origin.y, 0));
  // Pictures face left: mirrored when the middle lies to the right.
  copy.SetLocalEulerAngles(Vector3(0, kFlightTarget.x > origin.x ? 180.0f : 0.0f, 0));
  objectForAnimation->SetActive(true);
  // Paced in fixed steps like the walks: the same number of frames whatever the frame rate.
  float t = 0.0f;
  // t / kFlightSeconds is the share of the way covered: from (4, 3) to (0, -1), t = 0.2 of 0.4
  // puts the copy at (2, 1). The step is added after the wait, so the first frame shows it at its
  // start.
  while (t <= kFlightSeconds) {
    copy.SetPosition(origin + (kFlightTarget - origin) * (t / kFlightSeconds));
    co_await NextFrame{};
    t += Time::fixedDeltaTime();
  }
  OpenShowCasePopup(*animalData);
  objectForAnimation->SetActive(false);
  if (flyer_) flyer_->SetSprite(nullptr);
}

// The animal stays visible during the wait; OpenAfterTransition hides it. A second call within
// that time replaces the first, so a single window is left waiting.
void ShowCaseManager::OpenShowCaseWithWorldTransition(Animal* animal, const AnimalData* animalData, bool newAnimalFlag) {
  if (!newAnimalFlag || !animal || !animalData) return;
  Keep(animal, animalData);
  StopCoroutine(pending_);
  pending_ = StartCoroutine(OpenAfterTransition(Handle<Animal>(animal), animalData));
}

Routine ShowCaseManager::OpenAfterTransition(Handle<Animal> animal, const AnimalData* animalData) {
  co_await WaitForSeconds{waitForTransition};
  // Another showcase may have taken newAnimal during the wait. Hiding this animal then would leave
  // it unseen, because ResetShowCase shows only the kept one. The window itself needs just the
  // catalogue entry.
  if (Animal* a = animal.Get(); a && newAnimal.Get() == a) a->SetPictureVisible(false);
  OpenShowCasePopup(*animalData);
}

void ShowCaseManager::OpenShowCaseWithoutWorldTransition(Animal* animal, const AnimalData* animalData, bool newAnimalFlag) {
  if (!newAnimalFlag || !animal || !animalData) return;
  Keep(animal, animalData);
  animal->SetPictureVisible(false);
  OpenShowCasePopup(*animalData);
}

void ShowCaseManager::OpenShowCasePopup(const AnimalData& animalData) {
  if (!animalShowCase) return;
  const AnimalManager* animals = AnimalManager::Instance();
  const float perSecond = animals ? animals->GetGoldPerSecond(animalData) : 0.0f;
  animalShowCase->LoadAnimalData(PictureOf(animalData), animalData.animalType.name, Helper::CurrencyFormat(perSecond, 2),
                                 FetchAnimalType(animalData.level));
  StartWindow();
}

void ShowCaseManager::OpenShowCasePopup(SpritePtr sprite) {
  if (!animalShowCase) return;
  animalShowCase->LoadAnimalSprite(std::move(sprite));
  StartWindow();
}

void ShowCaseManager::StartWindow() {
  // A window opened over an open one starts its own time: the earlier fade is dropped.
  StopCoroutine(window_);
  window_ = StartCoroutine(WindowSequence());
}

// The kept animal is not restored here: that happens when the window raises OnFinishShowCase.
Routine ShowCaseManager::WindowSequence() {
  if (animalShowCase) animalShowCase->EnableShowCase();
  co_await WaitForSeconds{showCaseTime};
  if (showCaseAnimator) showCaseAnimator->SetTrigger("playFade");
}

// A false value leaves the animal kept and hidden. The handle can also be empty, as when the
// window showed a bare picture.
void ShowCaseManager::ResetShowCase(bool value) {
  if (!value) return;
  if (Animal* kept = newAnimal.Get()) kept->SetPictureVisible(true);
  newAnimal = Handle<Animal>();
  newAnimalData = nullptr;
}

}  // namespace zoomix
