/*
 * Runs one animal on the floor: its picture and collider, the closed basket it may sit in, and the
 * touches that open, carry, drop and merge it. SetAnimalData chooses the collider for the level,
 * while SetSprite and SetDress choose the picture. Releasing a basket starts the smoke, after
 * which PostSmokeAnimation enables the animal and may set it walking and earning. A press stops
 * the walk and starts a timer; the release leads to a merge, a fresh walk or a return. The touch
 * handlers and the timer share isDragging, onSequences and onPointerDown, so a touch must end with
 * these cleared.
 */
#include "game/floor/Animal.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/catalog/AnimalData.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalMovement.h"
#include "game/floor/AnimalSpawnCoin.h"
#include "game/audio/AudioManager.h"
#include "game/floor/FloorArt.h"
#include "game/floor/GroundManager.h"
#include "game/floor/MatchingSystem.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/WorldManager.h"
#include "game/progress/AchievementManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {

// Seconds counted from the press, not from the last drag, before WaitAndRestart lets the animal go
// by itself.
constexpr float kReleaseTimeout = 5.0f;
constexpr float kHeldZ = -5.0f;
constexpr float kCarriedScale = 0.92f;
constexpr int kLiftedGroupOrder = 20000;

bool TutorialPart1Done() {
  const PlayerManager* player = PlayerManager::Instance();
  return player && player->Player().TutorialSaveData.TUTORIAL_PART1 == 1;
}

bool FirstTutorialPrefsDone() {
  return PlayerPrefsManager::TUTORIAL_PART1_1() != 0 && PlayerPrefsManager::TUTORIAL_PART1_2() != 0 &&
         PlayerPrefsManager::TUTORIAL_PART1_3() != 0;
}

void Achieve(const char* code, std::uint64_t amount) {
  if (AchievementManager* a = AchievementManager::Instance()) a->Increment(code, amount);
}

}  // namespace

// The drop search accepts depths from -2 to 2: an animal at z 0 counts, one pressed but not yet
// dragged, at kHeldZ, does not.
void Animal::Awake() { filter2D.SetDepth(-2.0f, 2.0f); }

void Animal::OnDestroy() { OnStatusChanged.RemoveAllListeners(); }

// Rounds to the nearest whole order; in the default rounding mode a half goes to the even side, so
// 2.5 gives 2 and 3.5 gives 4.
int Animal::OrderForHeight(float y) { return static_cast<int>(std::nearbyint(y * kOrderPerUnit)); }

void Animal::SetSortingOrder(int order) {
  if (!sortingGroup) return;
  const AnimalManager* animals = AnimalManager::Instance();
  const int rest = animals ? animals->defaultSortinOrder : 0;
  // Only the lifted animal sorts as a group: everyone else sorts by the height of its picture.
  sortingGroup->SetSortingOrder(kLiftedGroupOrder + order);
  // Passing the manager's default order switches the group off again, which is how a lifted animal
  // returns to height sorting.
  sortingGroup->SetEnabled(order != rest);
}

bool Animal::OnScreen() const { return Camera::MainShows(gameObject().layer()); }

std::int32_t Animal::WorldIndex() const { return animalData_ ? animalData_->animalType.worldIndex : -1; }

// The entry is kept by pointer, so it must outlive its use here. The picture does not change until
// SetSprite or SetDress is called.
void Animal::SetAnimalData(const AnimalData* animalData) {
  animalData_ = animalData;
  ++entryChanges_;
  SetCollider();
}

void Animal::SetCollider() {
  if (!animalData_) return;
  // Levels other than Teen, Adult and Hero use the first collider.
  PolygonCollider2D* chosen = colls[0];
  switch (static_cast<AnimalLevel>(animalData_->level)) {
    case AnimalLevel::Teen: chosen = colls[1]; break;
    case AnimalLevel::Adult:
    case AnimalLevel::Hero: chosen = colls[2]; break;
    default: break;
  }
  if (chosen == coll) return;
  // The on or off state moves to the new collider, so a level change cannot make an animal
  // touchable while its collider is meant to be off.
  const bool wasOn = coll && coll->enabled();
  for (PolygonCollider2D* c : colls) {
    if (c && c != chosen) c->SetEnabled(false);
  }
  coll = chosen;
  if (coll) coll->SetEnabled(wasOn);
}

void Animal::RefreshPoints() {
  if (!coll || !render) return;
  const SpritePtr& sprite = render->sprite();
  if (!sprite) {
    // Empty paths drop the previous picture's outline, which would otherwise stay touchable with
    // nothing drawn.
    coll->SetPaths({});
    return;
  }
  coll->CreateFromSprite(*sprite);
}

// Unlike the overload taking a picture and SetDress, this also refits the collider and the shadow.
// The floor art stands in when the catalogue gives no picture.
void Animal::SetSprite(bool on) {
  if (!render) return;
  if (on && animalData_) {
    const AnimalManager* animals = AnimalManager::Instance();
    SpritePtr picture = animals ? animals->GetAnimalSprite(*animalData_, animals->GetDecorType(*animalData_)) : nullptr;
    render->SetSprite(picture ? picture : FloorArt::AnimalPicture(*animalData_));
  } else {
    render->SetSprite(defaultSprite);
  }
  RefreshPoints();
  // The shadow sits under the feet and is as wide as the body.
  if (shadow && render->sprite()) {
    const Rect r = render->sprite()->localRect();
    const Vector3 scale = render->transform().localScale();
    // Example: a picture rect starting at y -1 and 2 wide, at scale 0.8, puts the shadow at -0.75;
    // a shadow sprite 0.72 wide is then scaled by 2 * 0.8 * 0.9 / 0.72 = 2.
    shadow->transform().SetLocalPosition(Vector3(0, r.y * scale.y + 0.05f, 0));
    const SpritePtr& s = shadow->sprite();
    // The lower bound of 0.01 keeps the division below finite for a sprite without width.
    const float w = s ? std::max(0.01f, s->size().x) : 1.0f;
    const float k = r.width * scale.x * 0.9f / w;
    shadow->transform().SetLocalScale(Vector3(k, k, 1));
  }
}

void Animal::SetSprite(SpritePtr sprite) {
  if (render) render->SetSprite(std::move(sprite));
}

void Animal::SetDress() {
  if (!animalData_ || !render || lockFlag) return;  // a closed basket shows the basket
  if (animalData_->level == static_cast<std::int32_t>(AnimalLevel::Baby)) return;
  const AnimalManager* animals = AnimalManager::Instance();
  SpritePtr picture = animals ? animals->GetAnimalSprite(*animalData_, animals->GetDecorType(*animalData_)) : nullptr;
  render->SetSprite(picture ? picture : FloorArt::AnimalPicture(*animalData_));
}

void Animal::EnableAnimal() {
  if (render) {
    const SpawnManager* spawns = SpawnManager::Instance();
    render->transform().SetLocalScale(spawns ? spawns->animalMaxScale : Vector3(0.8f, 0.8f, 1));
    render->transform().SetLocalPosition(Vector3(0, 0, 0));
  }
  OnStatusChanged.Invoke(true);
  // SetDress does nothing while lockFlag is set, so a basket must be unlocked before it gets here.
  SetDress();
  isReady_ = true;
}

void Animal::DisableAnimal() {
  if (render) render->transform().SetLocalScale(Vector3(1, 1, 1));
  if (animalMovement) animalMovement->StopMove();
  isReady_ = false;
  // Must follow the line above: NoteStanding acts only when isReady_ is already false.
  NoteStanding();
  OnStatusChanged.Invoke(false);
}

void Animal::EnableCollider(bool on) {
  if (coll) coll->SetEnabled(on);
}

void Animal::StopAnimal() {
  if (animalSpawnCoin) animalSpawnCoin->StopAutoSpawnCoin();
  if (animalMovement) animalMovement->StopMove();
  EnableCollider(false);
}

void Animal::PlaySmoke(bool playCallback) {
  // Stored before the smoke starts, because without an animator PostSmokeAnimation reads it within
  // this very call.
  playCallbackAfterSmoke = playCallback;
  if (smokeAnimator) {
    smokeAnimator->SetTrigger("playSmoke");
  } else {
    PostSmokeAnimation();
  }
}

void Animal::PostSmokeAnimation() {
  // A false flag skips just one callback and resets itself, so the next smoke brings the animal
  // out as usual.
  if (!playCallbackAfterSmoke) {
    playCallbackAfterSmoke = true;
    return;
  }
  EnableAnimal();
  if (FirstTutorialPrefsDone()) MoveAndSpawnCoin();
}

void Animal::LockAnimal(bool value) {
  lockFlag = value;
  SetBoxPunching(value);
}

void Animal::SetBoxPunching(bool value) {
  boxPunching_ = value;
  if (value) {
    // On an inactive object the flag is set but no wobble routine starts.
    if (!gameObject().activeInHierarchy()) return;
    if (wobbleRoutine_) StopCoroutine(wobbleRoutine_);
    // The random delay of 5 to 10 seconds keeps neighbouring baskets from wobbling in step.
    wobbleRoutine_ = StartCoroutine(BoxWobble(Random::Range(5.0f, 10.0f)));
  } else if (wobbleRoutine_) {
    StopCoroutine(wobbleRoutine_);
    wobbleRoutine_ = RoutineHandle{};
    // Finishing the tweens, rather than leaving them midway, returns the picture to its resting
    // shape.
    if (render) Tweens::Complete(&render->transform());
  }
}

Routine Animal::BoxWobble(float delay) {
  while (boxPunching_) {
    co_await WaitForSeconds{delay};
    // The basket may have been opened during the wait, so the state is tested again before any
    // tween starts.
    if (!boxPunching_ || !render) break;
    // A basket in a world off screen waits for its next turn: nobody would see it wobble.
    if (!OnScreen()) continue;
    Transform& pic = render->transform();
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::ScaleXY(pic, Vector2(1.2f, 0.8f), 0.2f));
    s.Append(Tweens::ScaleXY(pic, Vector2(0.8f, 1.2f), 0.2f));
    s.Join(Tweens::PunchPosition(pic, Vector3(0, 0.5f, 0), 0.4f, 0, 1.0f));
    s.Append(Tweens::ScaleXY(pic, Vector2(1.2f, 0.8f), 0.2f));
    s.Append(Tweens::ScaleXY(pic, Vector2(1.0f, 1.0f), 0.2f));
    // The 0.8 second wobble plays within this wait, and the loop then waits once more: a delay of
    // 6 gives wobbles at about 6, 18 and 30 seconds.
    co_await WaitForSeconds{delay};
  }
  if (render) Tweens::Complete(&render->transform());
}

void Animal::MoveAndSpawnCoin() {
  if (!gameObject().activeInHierarchy() || !animalMovement) return;
  animalMovement->StartMove(animalMovement->GetRandomPosition(), nullptr, 0.2f, 1.0f);
  isReady_ = true;
  AutoSpawnCoin(0.0f);
}

void Animal::MoveAndSpawnCoinFromPlayerData() {
  if (!gameObject().activeInHierarchy() || !animalMovement) return;
  animalMovement->StartMove(animalMovement->GetRandomPosition(), nullptr, 0.2f, 1.0f);
  isReady_ = true;
  const float interval = animalData_ ? static_cast<float>(animalData_->interval) : 0.1f;
  // A random value in place of 0 spreads the coins of animals restored together. An interval of 8
  // draws from 0.1 to 8; one of 0.1 or less gives 0.1.
  AutoSpawnCoin(Random::Range(0.1f, std::max(0.1f, interval)));
}

void Animal::AutoSpawnCoin(float earlySpawnCoin) {
  if (!animalSpawnCoin) return;
  AnimalMovement* movement = animalMovement;
  animalSpawnCoin->StartAutoSpawnCoin(
      [movement] {
        if (movement) movement->StartMove(movement->GetRandomPosition(), nullptr, 0.0f, 1.0f);
      },
      earlySpawnCoin);
}

void Animal::NotifyOpenNewAnimal(Animal* animal, const AnimalData* animalData) {
  const PlayerManager* player = PlayerManager::Instance();
  AnimalManager* animals = AnimalManager::Instance();
  if (!player || !animals || !animalData) return;
  // The player is told about a kind and level not yet owned; until the first tutorial part is
  // done, about owned ones as well.
  if (!player->HasAnimal(animalData->animalType.id, animalData->level) || !TutorialPart1Done()) {
    animals->NotifyOpenNewAnimal(animal, animalData, true);
  }
}

void Animal::ResetForPool() {
  // The wobble is stopped first, so that its routine cannot go on animating a pooled animal.
  SetBoxPunching(false);
  ClearTouchState();
  onPointerDown = false;
  // A pooled animal comes back as a closed basket, and its next release opens it.
  lockFlag = true;
  playCallbackAfterSmoke = true;
  isReady_ = false;
  NoteStanding();
  animalData_ = nullptr;
  ++entryChanges_;
  SetPictureVisible(true);
  if (sortingGroup) sortingGroup->SetEnabled(false);
  transform().SetLocalEulerAngles(Vector3(0, 0, 0));
}

void Animal::SetPictureVisible(bool visible) {
  if (render) render->SetEnabled(visible);
  if (shadow) shadow->SetEnabled(visible);
}

void Animal::TransitionAnimation() {
  // Read before the tween grows the animal to 10, as the callback needs the old scale to restore
  // it.
  const Vector3 rememberedScale = transform().localScale();
  if (shadow) shadow->SetEnabled(false);
  if (smokeAnimator) smokeAnimator->SetEnabled(false);
  if (render) Tweens::Fade(*render, 0.0f, 0.4f);
  Tweens::MoveY(transform(), -5.0f, 0.4f);
  // The animal may be destroyed during the 0.4 seconds, so the callback goes through a handle and
  // stops when it is empty.
  Handle<Animal> self(this);
  Tweens::Scale(transform(), Vector3(10, 10, 10), 0.4f).OnComplete([self, rememberedScale] {
    Animal* a = self.Get();
    if (!a) return;
    if (a->smokeAnimator) a->smokeAnimator->SetEnabled(true);
    const std::int32_t world = a->WorldIndex();
    PlayerManager* player = PlayerManager::Instance();
    ZoneManager* zones = ZoneManager::Instance();
    // The world is unlocked before the animal is moved to its layer and starts walking there.
    if (zones && player && !player->CheckWorldUnlockStatus(world)) {
      const int zone = zones->GetZoneIndexOfWorld(world);
      if (zone >= 0 && static_cast<std::size_t>(zone) < zones->ZoneList().size()) {
        zones->ZoneList()[static_cast<std::size_t>(zone)]->UnlockWorld(world);
      }
    }
    if (zones) zones->SetAnimalLayer(&a->gameObject(), world);
    a->transform().SetLocalScale(rememberedScale);
    // The picture faded out for the hop: it comes back opaque in the new world.
    if (a->render) {
      Color c = a->render->color();
      c.a = 1.0f;
      a->render->SetColor(c);
    }
    a->EnableCollider(true);
    a->MoveAndSpawnCoin();
    if (a->shadow) a->shadow->SetEnabled(true);
  });
}

// ---- touch ----------------------------------------------------------------------------------

Vector3 Animal::PointerWorld(Vector2 screen) const {
  const Camera* cam = Camera::main();
  // With no camera the animal's own position is returned, so a press and its drag leave it in
  // place.
  if (!cam) return transform().position();
  const Vector3 p = cam->ScreenToWorldPoint(Vector3(screen.x, screen.y, 0));
  return Vector3(p.x, p.y, 0);
}

void Animal::OnPointerDown(const PointerEventData& e) {
  // A closed basket ignores the press, as its release is what opens it. A TUTORIAL_NODRAG of 0
  // blocks pressing and dragging.
  if (lockFlag || PlayerPrefsManager::TUTORIAL_NODRAG() == 0) return;
  onPointerDown = true;
  if (TutorialPart1Done() && animalSpawnCoin) animalSpawnCoin->SpawnCoin(nullptr, goldPercentageOnTap);
  if (AnimalManager* animals = AnimalManager::Instance()) animals->SetAnimalOnTop(this);
  const Vector3 p = transform().position();
  transform().SetPosition(Vector3(p.x, p.y, kHeldZ));
  // The offset keeps the grabbed point under the finger: an animal at (2, 1) pressed at (2.5, 1.2)
  // stores (0.5, 0.2), and a drag to (4, 3) puts it at (3.5, 2.8).
  _touchOffset = PointerWorld(e.position) - transform().position();
  if (animalMovement) animalMovement->StopMove();
  EnableCollider(false);
  isReady_ = false;
  NoteStanding();
  // An earlier timer must go first, or it would end this new touch too soon.
  if (releaseTimer_) StopCoroutine(releaseTimer_);
  releaseTimer_ = StartCoroutine(WaitAndRestart());
  onSequences = true;
  MatchingSystem::Instance()->draggingObject = &gameObject();
  Achieve("AC24", 1);
}

void Animal::OnPointerDrag(const PointerEventData& e) {
  if (lockFlag || PlayerPrefsManager::TUTORIAL_NODRAG() == 0 || !onPointerDown) return;
  const Vector3 w = PointerWorld(e.position);
  transform().SetPosition(Vector3(w.x - _touchOffset.x, w.y - _touchOffset.y, 0));
  transform().SetLocalScale(Vector3(kCarriedScale, kCarriedScale, kCarriedScale));
  isDragging = true;
  // Coins continue while the animal is carried, but with no callback, so a coin does not send it
  // walking out of the player's hand.
  if (animalSpawnCoin && !animalSpawnCoin->IsProducing()) animalSpawnCoin->StartAutoSpawnCoin(nullptr, 0.0f);
}

void Animal::OnPointerUp(const PointerEventData& e) {
  if (lockFlag) {
    // A closed basket opens: the animal comes out when the smoke ends.
    lockFlag = false;
    SetBoxPunching(false);
    if (render) render->SetSprite(nullptr);
    if (smokeAnimator) smokeAnimator->SetTrigger("playSmoke");
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("OPENBASKET");
    const Vector3 p = transform().position();
    transform().SetPosition(Vector3(p.x, p.y, 0));
    // Must come before UpdateAccountAnimalData, which records the animal and would make a new one
    // look already owned.
    NotifyOpenNewAnimal(this, animalData_);
    PlayerManager* player = PlayerManager::Instance();
    ZoneManager* zones = ZoneManager::Instance();
    if (player && animalData_) {
      player->UpdateAccountAnimalData(animalData_->animalType.id, animalData_->level, 1);
      const int zone = zones ? zones->GetZoneIndexOfWorld(WorldIndex()) : -1;
      if (zone >= 0 && static_cast<std::size_t>(zone) < player->PlayerZones().size()) {
        std::int32_t& boxes = player->PlayerZones()[static_cast<std::size_t>(zone)].numBoxes;
        boxes = std::max(0, boxes - 1);
      }
    }
    playCallbackAfterSmoke = true;
    // With no animator there is no smoke to wait for, so the animal is brought out at once.
    if (!smokeAnimator) PostSmokeAnimation();
    return;
  }

  onPointerDown = false;
  MatchingSystem::Instance()->draggingObject = nullptr;
  transform().SetLocalScale(Vector3(1, 1, 1));
  // The press switched the collider off; the ground check and the overlap search below need it
  // back on.
  EnableCollider(true);

  const Vector3 w = PointerWorld(e.position);
  const float e2 = render ? render->bounds().extents.y : 0.0f;
  // The drop point is the pointer lowered by half the picture's height: pointer y 3 with an extent
  // of 0.8 gives a foot at 2.2.
  const Vector3 foot(w.x, w.y - e2, 0);
  const ZoneManager* zones = ZoneManager::Instance();
  const GroundManager* ground = GroundManager::Instance();
  const std::int32_t currentWorld = zones ? zones->GetCurrentWorldIndex() : 0;
  // The drop is tested against the world being shown, while the way back leads to a point in the
  // animal's own world.
  if (ground && coll && !ground->IsDestinationValid(*coll, foot, currentWorld)) {
    if (animalMovement) {
      if (TutorialPart1Done()) {
        animalMovement->StartMove(ground->GetRandomPosition(*coll, WorldIndex()), nullptr, 0.0f, 1.0f);
      } else {
        animalMovement->StartMove(tutOriginalPosition, nullptr, 0.0f, 2.0f);
      }
    }
    ClearTouchState();
    ResumeOrReturn();
    return;
  }
  // Golden animals leave before the partner search, so dropping one on another animal never merges
  // them.
  if (animalData_ && animalData_->level == static_cast<std::int32_t>(AnimalLevel::Golden)) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAnimalTapAudio();
    MoveAndSpawnCoin();
    ClearTouchState();
    return;
  }
  if (isDragging && coll) {
    std::array<Collider2D*, 16> results{};
    // The search covers just the animal's own layer, so animals on other layers are not found as
    // partners. At most 16 overlaps fit in the results.
    filter2D.SetLayerMask(1 << gameObject().layer());
    const int n = Physics2D::OverlapCollider(*coll, filter2D, results);
    Animal* partner = nullptr;
    float best = 0.0f;
    for (int i = 0; i < n; ++i) {
      Animal* candidate = results[static_cast<std::size_t>(i)]->gameObject().GetComponentInParent<Animal>();
      if (!candidate || candidate->lockFlag) continue;
      if (!MatchingSystem::ValidateMatchingCondition(*this, *candidate)) continue;
      const float d = Vector3::Distance(transform().position(), candidate->transform().position());
      // The nearest valid partner wins: with candidates at 1.2 and 0.7, the second replaces the
      // first. Equal distances keep the earlier one.
      if (!partner || d < best) {
        partner = candidate;
        best = d;
      }
    }
    if (partner) {
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayMatchAnimalAudio();
      // Clearing first stops the release timer, which could otherwise restart an animal in the
      // middle of its merge.
      ClearTouchState();
      MatchingSystem::Instance()->MergeAnimal(*this, *partner);
      return;
    }
  }
  ClearTouchState();
  ResumeOrReturn();
}

void Animal::SetIsReady(bool ready) {
  isReady_ = ready;
  NoteStanding();
}

void Animal::NoteStanding() {
  // Asks for a check on the next frame when the animal is neither ready nor dragged; callers must
  // update both flags beforehand.
  if (!isReady_ && !isDragging && animalSpawnCoin) animalSpawnCoin->CheckStandingNextFrame();
}

void Animal::ClearTouchState() {
  // Cleared before NoteStanding, which would otherwise take the animal as still carried and do
  // nothing.
  isDragging = false;
  NoteStanding();
  onSequences = false;
  if (releaseTimer_) StopCoroutine(releaseTimer_);
  releaseTimer_ = RoutineHandle{};
}

void Animal::ResumeOrReturn() {
  // During the first tutorial part the animal walks back to its set place instead of roaming, and
  // no coins are started here.
  if (TutorialPart1Done()) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAnimalTapAudio();
    MoveAndSpawnCoin();
  } else if (animalMovement) {
    animalMovement->StartMove(tutOriginalPosition, nullptr, 0.0f, 2.0f);
  }
}

Routine Animal::WaitAndRestart() {
  co_await WaitForSeconds{kReleaseTimeout};
  // The handle is emptied first because this routine is about to finish. The touch state is
  // cleared by hand below, without ClearTouchState, whose job includes stopping this timer.
  releaseTimer_ = RoutineHandle{};
  if (!onSequences) co_return;
  MatchingSystem::Instance()->draggingObject = nullptr;
  transform().SetLocalScale(Vector3(1, 1, 1));
  const Vector3 p = transform().position();
  transform().SetPosition(Vector3(p.x, p.y, 0));
  EnableCollider(true);
  isDragging = false;
  NoteStanding();
  onSequences = false;
  // Further drags of the same press are now ignored, so a finger still down cannot pull the animal
  // away again.
  onPointerDown = false;
  if (TutorialPart1Done()) {
    MoveAndSpawnCoin();
  } else if (animalMovement) {
    animalMovement->StartMove(tutOriginalPosition, nullptr, 0.0f, 2.0f);
  }
}

}  // namespace zoomix
