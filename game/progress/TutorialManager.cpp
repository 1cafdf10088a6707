/*
 * Leads a new player through six lessons by showing, hiding and locking parts of the screen
 * through view_. Game events call the steps, and guards on the saved flags and the step state
 * ignore calls that come out of order. Finished lessons are recorded in TutorialSaveData;
 * CheckFlagStatus and EnableUI rebuild the step preferences and the screen from that record.
 * Nothing is shown until WaitForManagers has found the view and the managers it needs, after which
 * CheckTutorialCompletionSequences starts what is still open.
 */
#include "game/progress/TutorialManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/state/PlayerManager.h"
#include "game/state/PlayerPrefsManager.h"

namespace zoomix {
namespace {

using O = TutorialObject;
using B = TutorialButton;
using P = PlayerPrefsManager;

// Returns a pointer into data, so callers can read or change the flag in place. Numbers outside 1
// to 6 give null.
std::int32_t* LessonFlag(TutorialSaveData& data, int lesson) {
  switch (lesson) {
    case 1: return &data.TUTORIAL_PART1;
    case 2: return &data.TUTORIAL_PART2;
    case 3: return &data.TUTORIAL_PART3;
    case 4: return &data.TUTORIAL_PART4;
    case 5: return &data.TUTORIAL_PART5;
    case 6: return &data.TUTORIAL_PART6;
    default: return nullptr;
  }
}

bool Owns(std::int32_t id, std::int32_t level) {
  const PlayerManager* player = PlayerManager::Instance();
  return player && player->HasAnimal(id, level);
}

}  // namespace

const char* TutorialStateName(TutorialState state) {
  // The order must follow the TutorialState enum, since the value is used as the index. A value
  // past the end gives "None".
  static const char* const kNames[] = {"Tute1Part1", "Tute1Part2", "Tute1Part3", "Tute1Part4", "Tute1Part5",
                                       "Tute2Part1", "Tute2Part2", "Tute2Part3", "Tute3Part1", "Tute3Part2",
                                       "Tute3Part3", "Tute4",      "Tute5",      "Tute6Part1", "Tute6Part2",
                                       "None"};
  const auto index = static_cast<std::size_t>(state);
  return index < std::size(kNames) ? kNames[index] : "None";
}

// ---- lifecycle ------------------------------------------------------------------------------

void TutorialManager::Awake() {
  if (!ClaimInstance()) return;
  // The record is replaced before anything reads it: the floor must not restore a game that an
  // unfinished first lesson throws away.
  ResetRecordIfLesson1Unfinished();
  // The step flags the floor reads from its first frame follow the record at once.
  if (PlayerManager::Instance()) CheckFlagStatus();
}

void TutorialManager::Start() { StartCoroutine(WaitForManagers()); }

void TutorialManager::OnDestroy() {
  if (Instance() != this) return;
  // The listener captures this, so it has to go before the object does.
  if (AnimalManager* animals = AnimalManager::Instance()) animals->OnOpenNewAnimal.RemoveListener(openListener_);
  ReleaseInstance();
}

void TutorialManager::ResetRecordIfLesson1Unfinished() {
  PlayerManager* player = PlayerManager::Instance();
  if (!player) return;
  TutorialSaveData& saved = player->Player().TutorialSaveData;
  // A record whose tutorial part had to be reset while the rest was salvaged belongs to a player
  // who got past the lessons: starting lesson 1 again would throw that game away.
  if (player->tutorialProgressReset()) {
    // With every flag at 1 neither the skip nor the reset further down applies, so the salvaged
    // game is kept.
    saved = TutorialSaveData{1, 1, 1, 1, 1, 1};
    Log::Warning("Tutorial: its saved progress was unreadable; the lessons count as finished");
  }
  for (int lesson = 1; lesson <= 6; ++lesson) {
    std::int32_t* flag = LessonFlag(saved, lesson);
    *flag = std::clamp(*flag, 0, 1);
  }
  if (skipLessons && saved.TUTORIAL_PART1 == 0) {
    saved = TutorialSaveData{1, 1, 1, 1, 1, 1};
    Log::Info("Tutorial: skipped (--skip-tutorial), the lessons count as finished");
  }
  // Just lesson 1 throws the game away; a later lesson left unfinished keeps the record and is
  // taken up again by the completion check.
  if (saved.TUTORIAL_PART1 == 0) {
    player->ResetPlayer();
    Log::Info("Tutorial: lesson 1 unfinished, a new game starts");
  }
}

bool TutorialManager::LessonDone(int lesson) {
  PlayerManager* player = PlayerManager::Instance();
  // Without a player a lesson counts as not done.
  if (!player) return false;
  const std::int32_t* flag = LessonFlag(player->Player().TutorialSaveData, lesson);
  return flag && *flag > 0;
}

// Changes the record in memory only. A lesson whose flag must reach the disk at once calls a save
// itself, as lessons 3 and 4 do.
void TutorialManager::SetLesson(int lesson) {
  PlayerManager* player = PlayerManager::Instance();
  if (std::int32_t* flag = player ? LessonFlag(player->Player().TutorialSaveData, lesson) : nullptr) *flag = 1;
}

void TutorialManager::SetView(TutorialView* view) {
  view_ = view;
  // The overlay came after the start steps ran: the screen is brought in line now.
  if (view_ && started_) CheckTutorialCompletionSequences();
}

// spawner_ is a plain pointer and cannot tell whether its object still exists. The handle to the
// owning component can, so callers get null once the owner is gone.
TutorialSpawner* TutorialManager::spawner() const { return spawnerOwner_.Get() ? spawner_ : nullptr; }

Routine TutorialManager::WaitForManagers() {
  co_await WaitUntil{[this] {
    return view_ && PlayerManager::Instance() && ItemManager::Instance() && AnimalManager::Instance();
  }};
  tutorialAnimal.clear();
  // Set before the check below. From here on a new view triggers its own check, and a waiting
  // DeliverBox may go on.
  started_ = true;
  CheckTutorialCompletionSequences();
  // Added after the first check. Each newly opened animal moves lesson 1 one step on; once that
  // lesson is done the handler returns at once.
  openListener_ = AnimalManager::Instance()->OnOpenNewAnimal.AddListener(
      [this](Animal*, const AnimalData*, bool) { HandleTutorialAfterInputEvent(); });
}

void TutorialManager::CheckTutorialCompletionSequences() {
  // This can run more than once, for instance when a view is replaced. Without stopping the old
  // routines, each run would add another watcher for lessons 2 and 5.
  for (RoutineHandle& routine : routines_) StopCoroutine(routine);
  routines_.clear();
  CheckFlagStatus();
  EnableUI();
  if (!LessonDone(2)) {
    // Must follow CheckFlagStatus, which clears condition1 while lesson 2 is open.
    condition1 = Owns(tut2UnlockID, tut2UnlockLV);
    routines_.push_back(StartCoroutine(WatchLesson2()));
  }
  if (!LessonDone(3) && Owns(tut3UnlockID, tut3UnlockLV)) StartTutorial3Part1();
  if (!LessonDone(5)) routines_.push_back(StartCoroutine(WaitForLesson5()));
}

void TutorialManager::CheckFlagStatus() {
  // While lesson 1 is open all its step preferences go back to 0, so an interrupted lesson begins
  // again with the first box. StartTutorial1Part3 is the step that sets the drag preference to 1.
  const int lesson1 = LessonDone(1) ? 1 : 0;
  P::SetTUTORIAL_PART1_1(lesson1);
  P::SetTUTORIAL_PART1_2(lesson1);
  P::SetTUTORIAL_PART1_3(lesson1);
  P::SetTUTORIAL_NODRAG(lesson1);
  if (LessonDone(2)) {
    P::SetTUTORIAL_PART2_UNLOCK(1);
  } else {
    condition1 = condition2 = false;
    P::SetTUTORIAL_PART2_UNLOCK(0);
  }
  // An interrupted lesson 4 is not resumed; it counted as finished when it began.
  P::SetTUTORIAL_PART4_SUB(0);
}

void TutorialManager::EnableUI() {
  if (!view_) return;
  Covers(false);
  view_->SetFloorCoverCatchesTouches(true);
  // These are left as they are; the loop hides every other object, so a new TutorialObject is
  // hidden here unless it is added to this list.
  static const O kKept[] = {O::handHole1, O::handHole2, O::dragHand, O::tut5Image, O::diamondExplosion, O::bankItems};
  for (int k = 0; k < static_cast<int>(O::Count); ++k) {
    const O object = static_cast<O>(k);
    if (std::find(std::begin(kKept), std::end(kKept), object) != std::end(kKept)) continue;
    Show(object, false);
  }
  // The loop above has just hidden the close buttons, so they must be shown again after it or the
  // shops could not be closed by them.
  Show(O::animalShopCloseButton, true);
  Show(O::upgradeShopCloseButton, true);
  Show(O::bankShopCloseButton, true);
  for (TutorialShop shop : {TutorialShop::Animal, TutorialShop::Upgrade, TutorialShop::Bank}) view_->SetScrolling(shop, true);
  view_->MapGroupToFront(false);

  // The buttons follow the saved flags, so a lesson must set its flag before it calls EnableUI, or
  // the button it has just introduced disappears.
  const bool lesson1 = LessonDone(1);
  ShowButton(B::DeliveryTimer, lesson1);
  ShowButton(B::AnimalShop, lesson1);
  ActivateButton(B::Menu, lesson1);
  ShowButton(B::UpgradeShop, LessonDone(2));
  const bool lesson3 = LessonDone(3);
  ShowButton(B::DiamondCounter, lesson3);
  ShowButton(B::Bank, lesson3);
  ActivateButton(B::Achievement, lesson3);
  ShowButton(B::Ads, LessonDone(4));
  // Comes last because it may start lesson 6, whose overlay the hiding loop would otherwise
  // remove.
  CheckAnimalConditionForButtonUnlock();
}

void TutorialManager::CheckAnimalConditionForButtonUnlock() {
  if (Owns(seventhAnimalID, seventAnimalLevel)) {
    ShowButton(B::ElementalLab, true);
    StartTutorial6();
  } else {
    ShowButton(B::ElementalLab, false);
  }
  // The wheel has no lesson of its own: its button and mark follow ownership of the animal
  // directly.
  const bool wheel = Owns(ninethAnimalID, ninethAnimalLevel);
  ShowButton(B::LuckySpin, wheel);
  ShowButton(B::LuckySpinMark, wheel);
}

// ---- overlay helpers ------------------------------------------------------------------------

void TutorialManager::Show(TutorialObject object, bool shown) {
  if (view_) view_->SetShown(object, shown);
}

void TutorialManager::Covers(bool on) {
  Show(O::CoverGamePlayZone, on);
  Show(O::CoverFooter, on);
}

void TutorialManager::ShowButton(TutorialButton button, bool shown) {
  if (view_) view_->ShowButton(button, shown);
}

void TutorialManager::ActivateButton(TutorialButton button, bool active) {
  if (view_) view_->ActivateButton(button, active);
}

// The text is set before the panel appears, so the panel does not come up with the previous step's
// words.
void TutorialManager::Instruction(TutorialObject panel, const char* textId) {
  if (view_) view_->SetInstruction(panel, textId);
  Show(panel, true);
}

Vector2 TutorialManager::ConvertWorldToCanvasPosition(Vector3 world) const {
  const Camera* camera = Camera::main();
  const Vector2 size = view_ ? view_->CanvasSize() : Vector2(1080.0f, 1920.0f);
  const Vector3 v = camera ? camera->WorldToViewportPoint(world) : Vector3(0.5f, 0.5f, 0.0f);
  // Viewport coordinates run from 0 to 1, while the canvas has its origin in the centre. On a 1080
  // by 1920 canvas the point (0.75, 0.25) becomes (270, -480), with pivotOffset then added to y.
  // Without a camera the result is the centre plus that offset.
  return Vector2(v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f + static_cast<float>(pivotOffset));
}

// -1 stands for no known price; WatchLesson2 requires a price of at least 0, so the lesson waits
// in that case.
float TutorialManager::Lesson2ItemPrice() const {
  const ItemManager* items = ItemManager::Instance();
  if (!items) return -1.0f;
  const std::int32_t id = items->GetPowerUpItemId(static_cast<std::int32_t>(itemPowerUpType), itemZoneIndex, itemLevel);
  return id < 0 ? -1.0f : items->GetGoldCost(id);
}

// ---- lesson 1: boxes, tapping, merging, buying ----------------------------------------------

void TutorialManager::TutorialSpawnAnimal(TutorialSpawner& spawner, Component& owner, Vector3 position) {
  // The first spawner keeps the lesson while its owner exists, and another one asking meanwhile
  // goes back to ordinary deliveries. Once the first owner is gone, the next caller takes over.
  if (spawner_ && spawnerOwner_.Get() && spawnerOwner_.Get() != &owner) {
    spawner.RestartAnimalDelivery();
    return;
  }
  spawner_ = &spawner;
  spawnerOwner_ = &owner;
  // Not one of the routines a completion check stops: the box is the lesson itself.
  StartCoroutine(DeliverBox(position));
}

Routine TutorialManager::DeliverBox(Vector3 position) {
  // The overlay must be there to point at the box when it lands.
  co_await WaitUntil{[this] {
    const ZoneManager* zones = ZoneManager::Instance();
    return started_ && zones && !zones->ZoneList().empty();
  }};
  co_await WaitForSeconds{delayBeforeFirstDelivery};
  // Asked for after the waits, because the spawner's owner may have gone during them.
  TutorialSpawner* to = spawner();
  if (!to) co_return;
  // The box may land after this manager is destroyed, so the callback holds a handle it can test
  // instead of this.
  Handle<TutorialManager> self(this);
  const bool sent = to->DeliverTutorialBox(animalID, animalLevel, position, [self](GameObject& animal) {
    if (TutorialManager* t = self.Get()) t->OnTutorialDelivered(animal);
  });
  if (!sent) Log::Warning("Tutorial: the box could not be delivered");
}

void TutorialManager::OnTutorialDelivered(GameObject& animalSpawned) {
  tutorialAnimal.emplace_back(&animalSpawned);
  TutorialSpawner* from = spawner();
  if (LessonDone(1)) {
    // A box that lands after the lesson ended gets the value true at once, because EndTutorial1
    // has already gone through its list.
    if (from) from->WakeTutorialAnimal(animalSpawned, true);
    return;
  }
  if (from) from->WakeTutorialAnimal(animalSpawned, false);
  // Opening the first box sets this preference, so on delivery it tells the second box from the
  // first.
  if (P::TUTORIAL_PART1_1() != 0) {
    StartTutorial1Part2();
  } else {
    StartTutorial1Part1();
  }
}

void TutorialManager::StartTutorial1Part1() {
  tutorialState = TutorialState::Tute1Part1;
  Instruction(O::tutorial1, "TUT1_OPEN_BOX");
  // The cover lets touches through from here until StartTutorial1Part4, so that the boxes and the
  // animals beneath it can be reached during parts 1 to 3.
  if (view_) view_->SetFloorCoverCatchesTouches(false);
  Covers(true);
  // The hole is placed from the configured position and not from the delivered animal, so the
  // caller of TutorialSpawnAnimal must pass that same position for the two to line up.
  if (view_) view_->PlaceHole(O::holeObject1, ConvertWorldToCanvasPosition(firstDropAnimalPosition));
  Show(O::handHole1, true);
  Show(O::holeObject1, true);
}

void TutorialManager::StartTutorial1Part2() {
  tutorialState = TutorialState::Tute1Part2;
  Instruction(O::tutorial1, "TUT1_OPEN_BOX2");
  Covers(true);
  if (view_) view_->PlaceHole(O::holeObject2, ConvertWorldToCanvasPosition(secondDropAnimalPosition));
  Show(O::handHole2, true);
  Show(O::holeObject2, true);
}

void TutorialManager::StartTutorial1Part3() {
  tutorialState = TutorialState::Tute1Part3;
  P::SetTUTORIAL_NODRAG(1);
  Instruction(O::tutorial1, "TUT1_MERGE");
  Covers(true);
  // The input handler hid the holes but not the tap hands, and EnableUI skips them as well, so
  // they are removed here before the drag hand appears.
  Show(O::handHole1, false);
  Show(O::handHole2, false);
  Show(O::holeObject1, true);
  Show(O::holeObject2, true);
  if (view_) {
    view_->SetDragHand(ConvertWorldToCanvasPosition(firstDropAnimalPosition),
                       ConvertWorldToCanvasPosition(secondDropAnimalPosition));
  }
  Show(O::dragHand, true);
}

void TutorialManager::StartTutorial1Part4() {
  tutorialState = TutorialState::Tute1Part4;
  ShowButton(B::AnimalShop, true);
  Instruction(O::tutorial1, "TUT1_SHOP");
  Covers(true);
  if (view_) view_->SetFloorCoverCatchesTouches(true);
  Show(O::holeAnimalIcon, true);
}

// Each call advances one stage. The first opened animal sends the second box, the second starts
// the merge step, and the third, the result of the merge, leads to the shop. The preferences
// record the stage reached, and the else branches keep one event from passing two stages.
void TutorialManager::HandleTutorialAfterInputEvent() {
  if (LessonDone(1)) return;
  const bool part1 = P::TUTORIAL_PART1_1() != 0;
  const bool part2 = P::TUTORIAL_PART1_2() != 0;
  const bool part3 = P::TUTORIAL_PART1_3() != 0;
  if (!part1) {
    P::SetTUTORIAL_PART1_1(1);
    Show(O::tutorial1, false);
    Covers(false);
    Show(O::holeObject1, false);
    // Part 2 is not started here: its instruction appears when this box lands, through
    // OnTutorialDelivered.
    StartCoroutine(DeliverBox(secondDropAnimalPosition));
  } else if (!part2) {
    P::SetTUTORIAL_PART1_2(1);
    Show(O::tutorial1, false);
    Covers(false);
    Show(O::holeObject2, false);
    StartTutorial1Part3();
  } else if (!part3) {
    P::SetTUTORIAL_PART1_3(1);
    Show(O::tutorial1, false);
    Covers(false);
    Show(O::holeObject1, false);
    Show(O::holeObject2, false);
    Show(O::dragHand, false);
    StartTutorial1Part4();
  }
}

void TutorialManager::StartTutorial1Part5() {
  // The merge must be done first. The test of the state keeps a repeated call from setting
  // tapCount back to 0 in the middle of the step.
  if (LessonDone(1) || P::TUTORIAL_PART1_3() == 0 || tutorialState == TutorialState::Tute1Part5) return;
  tutorialState = TutorialState::Tute1Part5;
  tapCount = 0;
  ActivateButton(B::AnimalShop, false);
  Covers(false);
  Show(O::tutorial1, false);
  Show(O::holeAnimalIcon, false);
  Show(O::animalShopCover1, true);
  Show(O::animalShopCover2, true);
  Show(O::animalShopHand, true);
  Show(O::animalShopCloseButton, false);
  if (view_) view_->SetScrolling(TutorialShop::Animal, false);
}

void TutorialManager::HandleTutorial1Part5() {
  if (LessonDone(1) || tutorialState != TutorialState::Tute1Part5) return;
  // The first tap is merely counted. The second makes tapCount 2, moves the covers and brings up
  // the close button; EndTutorial1 checks for that 2.
  if (tapCount == 0) {
    tapCount = 1;
    return;
  }
  ++tapCount;
  Show(O::animalShopCover2, false);
  Show(O::animalShopHand, false);
  Show(O::animalShopCover3, true);
  Show(O::animalShopCloseButton, true);
  Show(O::animalCBHand, true);
}

void TutorialManager::EndTutorial1() {
  // Only the close button the second price tap brought up ends the lesson.
  if (LessonDone(1) || tutorialState != TutorialState::Tute1Part5 || tapCount < 2) return;
  tutorialState = TutorialState::None;
  P::SetTUTORIAL_NODRAG(1);
  P::SetTUTORIAL_PART1_1(1);
  P::SetTUTORIAL_PART1_2(1);
  P::SetTUTORIAL_PART1_3(1);
  // Must come before EnableUI, which would otherwise hide the delivery timer and the animal shop
  // button and lock the menu again.
  SetLesson(1);
  ActivateButton(B::AnimalShop, true);
  TutorialSpawner* from = spawner();
  if (from) from->RestartAnimalDelivery();
  EnableUI();
  for (const Handle<GameObject>& animal : tutorialAnimal) {
    // During the lesson the animals were woken with false; this second call with true releases the
    // ones that still exist.
    if (GameObject* go = animal.Get(); go && from) from->WakeTutorialAnimal(*go, true);
  }
  Log::Info("Tutorial: lesson 1 finished");
}

// ---- lesson 2: the upgrade shop -------------------------------------------------------------

Routine TutorialManager::WatchLesson2() {
  // condition1 is kept up to date by the completion check and by HandleShowCaseFinished, while
  // condition2 is worked out here each frame because the gold keeps changing. With a price of 250,
  // 249 gold goes on waiting and 250 starts the lesson.
  while (!tut2InProgress && !LessonDone(2)) {
    const PlayerManager* player = PlayerManager::Instance();
    const float price = Lesson2ItemPrice();
    condition2 = player && price >= 0.0f && player->Gold() >= price;
    if (condition1 && condition2) {
      StartTutorial2Part1();
      break;
    }
    co_await NextFrame{};
  }
}

void TutorialManager::StartTutorial2Part1() {
  tutorialState = TutorialState::Tute2Part1;
  step2_ = 1;
  ActivateButton(B::AnimalShop, false);
  ActivateButton(B::Menu, false);
  // Ends the watcher's loop and opens the guards of the following steps, which return while it is
  // false.
  tut2InProgress = true;
  Covers(true);
  Instruction(O::tutorial2, "TUT2_OPEN_SHOP");
  ShowButton(B::UpgradeShop, true);
  Show(O::holeUpgradeIcon, true);
}

void TutorialManager::StartTutorial2Part2() {
  // Opening the shop at another time, or a second time during the lesson, does nothing.
  if (LessonDone(2) || !tut2InProgress || step2_ != 1) return;
  step2_ = 2;
  tutorialState = TutorialState::Tute2Part2;
  Covers(false);
  Show(O::tutorial2, false);
  Show(O::holeUpgradeIcon, false);
  Show(O::upgradeShopCover1, true);
  Show(O::upgradeShopCover2, true);
  Show(O::upgradeShopCloseButton, false);
  Show(O::upgradeCBHand, false);
  if (view_) view_->SetScrolling(TutorialShop::Upgrade, false);
  Show(O::upgradeShopHand, true);
  Instruction(O::upgradeDialog2, "TUT2_BUY");
}

void TutorialManager::StartTutorial2Part3() {
  if (LessonDone(2) || !tut2InProgress || step2_ != 2) return;
  step2_ = 3;
  tutorialState = TutorialState::Tute2Part3;
  Show(O::upgradeShopCover2, false);
  Show(O::upgradeDialog2, false);
  Show(O::upgradeShopHand, false);
  Instruction(O::upgradeDialog3, "TUT2_CLOSE");
  Show(O::upgradeShopCover3, true);
  Show(O::upgradeShopCloseButton, true);
  Show(O::upgradeCBHand, true);
  // The flag is set here, before the shop is closed, so leaving the game at this point does not
  // bring the lesson back.
  SetLesson(2);
}

void TutorialManager::EndTutorial2() {
  // LessonDone(2) is already true by now, so unlike the earlier steps this one relies on the
  // progress flag and the step number alone.
  if (!tut2InProgress || step2_ != 3) return;
  // The state is cleared only if it still belongs to this step, because another lesson may have
  // started and set its own. The ends of the later lessons follow the same rule.
  if (tutorialState == TutorialState::Tute2Part3) tutorialState = TutorialState::None;
  tut2InProgress = false;
  step2_ = 0;
  ActivateButton(B::AnimalShop, true);
  ActivateButton(B::Menu, true);
  SetLesson(2);
  P::SetTUTORIAL_PART2_UNLOCK(1);
  EnableUI();
  Log::Info("Tutorial: lesson 2 finished");
}

// ---- lesson 3: the diamond store ------------------------------------------------------------

void TutorialManager::StartTutorial3Part1() {
  // A lesson already past its first step is not started over by the next showcase.
  if (LessonDone(3) || step3_ > 1) return;
  // A call at step 1 runs through again on purpose: it puts back the opening overlay if EnableUI
  // has hidden it in the meantime.
  step3_ = 1;
  tutorialState = TutorialState::Tute3Part1;
  ShowButton(B::DiamondCounter, true);
  ShowButton(B::Bank, true);
  ActivateButton(B::AnimalShop, false);
  ActivateButton(B::UpgradeShop, false);
  ActivateButton(B::Menu, false);
  Instruction(O::tutorial3, "TUT3_OPEN_STORE");
  Covers(true);
  Show(O::holeBankIcon, true);
}

void TutorialManager::StartTutorial3Part2() {
  if (LessonDone(3) || step3_ != 1) return;
  step3_ = 2;
  tutorialState = TutorialState::Tute3Part2;
  Show(O::tutorial3, false);
  Covers(false);
  Show(O::holeBankIcon, false);
  Show(O::bankShopCover1, true);
  Show(O::bankShopCover2, true);
  Show(O::bankShopCloseButton, false);
  if (view_) view_->SetScrolling(TutorialShop::Bank, false);
  Show(O::freeBankItems, true);
  Show(O::bankShopHand, true);
  Instruction(O::bankDialog, "TUT3_FREE_GIFT");
  // EnableUI leaves the ordinary store items alone, so WaitForExplosion has to show them again.
  Show(O::bankItems, false);
}

void TutorialManager::StartTutorial3Part3() {
  if (LessonDone(3) || step3_ != 2) return;
  // With the step at 3 a second tap on the gift fails the guard, so one effect runs and the reward
  // is paid once.
  step3_ = 3;
  tutorialState = TutorialState::Tute3Part3;
  Show(O::bankShopHand, false);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("IDLECOINCOUNTUP");
  if (view_) view_->PlayDiamondExplosion();
  routines_.push_back(StartCoroutine(WaitForExplosion()));
}

Routine TutorialManager::WaitForExplosion() {
  // Gives the effect one frame to begin; a check made before it reports that it is playing would
  // end the wait immediately. A missing view ends the wait too, so the reward does not hang on the
  // animation.
  co_await NextFrame{};
  co_await WaitUntil{[this] { return !view_ || !view_->DiamondExplosionPlaying(); }};
  if (view_) view_->CloseStore();
  Show(O::bankItems, true);
  EndTutorial3();
}

void TutorialManager::EndTutorial3() {
  if (LessonDone(3)) return;
  step3_ = 0;
  if (tutorialState == TutorialState::Tute3Part3) tutorialState = TutorialState::None;
  // Set before the save below, so the finished flag and the diamonds go into the same record.
  SetLesson(3);
  ActivateButton(B::AnimalShop, true);
  ActivateButton(B::UpgradeShop, true);
  ActivateButton(B::Menu, true);
  if (PlayerManager* player = PlayerManager::Instance()) {
    // A negative reward counts as 0 and cannot take diamonds away.
    player->SetDiamond(player->Diamond() + static_cast<float>(std::max(0, tut3Reward)));
    player->SavePlayerDataNow();  // the gift is paid once: a crash now must not pay it again
  }
  EnableUI();
  Log::Info("Tutorial: lesson 3 finished");
}

// ---- lesson 4: the world map ----------------------------------------------------------------

void TutorialManager::HandleShowCaseFinished(bool /*finishShowCase*/) {
  // Updates the value the WatchLesson2 routine reads each frame; the lesson itself starts there,
  // once the gold suffices.
  if (!LessonDone(2)) condition1 = Owns(tut2UnlockID, tut2UnlockLV);
  if (!LessonDone(3) && Owns(tut3UnlockID, tut3UnlockLV)) StartTutorial3Part1();
  const ZoneManager* zones = ZoneManager::Instance();
  // Begins when a showcase ends while the player is in a world other than tut4WorldID, the world
  // the lesson asks the player to go to.
  if (!LessonDone(4) && zones && zones->GetCurrentWorldIndex() != tut4WorldID) StartTutorial4();
  CheckAnimalConditionForButtonUnlock();
}

void TutorialManager::StartTutorial4() {
  if (P::TUTORIAL_PART4_SUB() != 0) return;
  tutorialState = TutorialState::Tute4;
  for (B button : {B::AnimalShop, B::UpgradeShop, B::Bank, B::ElementalLab, B::Menu}) ActivateButton(button, false);
  Show(O::CoverGamePlayZone, true);
  if (view_) view_->MapGroupToFront(true);
  Instruction(O::tutorial4, "TUT4_MAP");
  Show(O::tut4Hand1, true);
  Show(O::tut4Hand2, false);
  // Set at the start of the lesson, so from here LessonDone(4) is true while the lesson is still
  // running. The preference set next marks that it is running, and the two must be read together.
  SetLesson(4);
  P::SetTUTORIAL_PART4_SUB(1);
  if (PlayerManager* player = PlayerManager::Instance()) player->SavePlayerData();
}

void TutorialManager::HandleTouchMapIcon(bool open) {
  // Opening or closing the map outside this lesson leaves the hands alone. Within it the first
  // hand shows while the map is closed and the second while it is open.
  if (tutorialState != TutorialState::Tute4 || P::TUTORIAL_PART4_SUB() == 0) return;
  Show(O::tut4Hand1, !open);
  Show(O::tut4Hand2, open);
}

void TutorialManager::HandleTutorial4(std::int32_t currentWorld, std::int32_t worldSwitch) {
  // Choosing the world the player is already in does not end the lesson, nor does a switch to a
  // world other than the target.
  if (currentWorld != worldSwitch && worldSwitch == tut4WorldID) EndTutorial4();
}

void TutorialManager::EndTutorial4() {
  if (P::TUTORIAL_PART4_SUB() == 0) return;
  // Clearing this also lets the waiting lesson 5 begin.
  P::SetTUTORIAL_PART4_SUB(0);
  if (tutorialState == TutorialState::Tute4) tutorialState = TutorialState::None;
  for (B button : {B::AnimalShop, B::UpgradeShop, B::Bank, B::ElementalLab, B::Menu}) ActivateButton(button, true);
  EnableUI();
  Log::Info("Tutorial: lesson 4 finished");
}

// ---- lesson 5: a picture card ---------------------------------------------------------------

Routine TutorialManager::WaitForLesson5() {
  // Both parts are needed, as lesson 4 is marked done when it starts. If it was finished in an
  // earlier session, CheckFlagStatus has cleared the preference and the card comes without a wait.
  co_await WaitUntil{[] { return LessonDone(4) && P::TUTORIAL_PART4_SUB() == 0; }};
  StartTutorial5();
}

void TutorialManager::StartTutorial5() {
  if (LessonDone(5)) return;
  tutorialState = TutorialState::Tute5;
  Show(O::tut5Image, true);
  Instruction(O::tutorial5, "TUT5_CARD");
  if (view_) view_->PopCard(card5PopSeconds);
}

void TutorialManager::EndTutorial5() {
  // The panel must be on screen, so a call before the card has appeared does not mark the lesson
  // as finished.
  if (LessonDone(5) || !view_ || !view_->IsShown(O::tutorial5)) return;
  if (tutorialState == TutorialState::Tute5) tutorialState = TutorialState::None;
  Show(O::tutorial5, false);
  SetLesson(5);
  Log::Info("Tutorial: lesson 5 finished");
}

// ---- lesson 6: the dressing room ------------------------------------------------------------

void TutorialManager::StartTutorial6() {
  // Every check while the player owns the animal comes here; the room already open is left alone.
  if (LessonDone(6) || step6_ == 2) return;
  // Like lesson 3, a call at step 1 rebuilds the overlay, which is needed when EnableUI has hidden
  // it just before.
  step6_ = 1;
  tutorialState = TutorialState::Tute6Part1;
  Covers(true);
  for (B button : {B::Menu, B::AnimalShop, B::UpgradeShop, B::Bank, B::Ads}) ActivateButton(button, false);
  Show(O::elementalLabHole, true);
  Instruction(O::tutorial6, "TUT6_OPEN_LAB");
}

void TutorialManager::StartTutorial6Part1() {
  // Opening the room counts only after the first step has pointed to it, and a second opening is
  // ignored because the step is then 2.
  if (LessonDone(6) || step6_ != 1) return;
  step6_ = 2;
  tutorialState = TutorialState::Tute6Part2;
  Show(O::elementalLabHole, false);
  Covers(false);
  ActivateButton(B::ElementalLab, false);
  Show(O::tut6FadeCover, true);
  Instruction(O::tutorial6, "TUT6_TAB");
  Show(O::elementalLabTabHole, true);
}

void TutorialManager::EndTutorial6() {
  if (LessonDone(6) || step6_ != 2) return;
  step6_ = 0;
  if (tutorialState == TutorialState::Tute6Part2) tutorialState = TutorialState::None;
  // Not added to routines_, so a completion check does not cut the timer short.
  StartCoroutine(AfterTutorialTimer());
  // Must precede EnableUI, which ends by calling StartTutorial6 for a player who owns the animal.
  // With the flag unset and step6_ back at 0, the lesson would start over.
  SetLesson(6);
  for (B button : {B::Menu, B::AnimalShop, B::UpgradeShop, B::Bank, B::ElementalLab, B::Ads}) ActivateButton(button, true);
  EnableUI();
  Log::Info("Tutorial: lesson 6 finished");
}

Routine TutorialManager::AfterTutorialTimer() {
  afterTutorialTracker.isAfterTutorial = true;
  float elapsed = 0.0f;
  // With a length of 3 and a step of 1, keyTime takes the values 0, 1 and 2, and the tracker
  // switches off after the third wait. The step must be greater than 0, or the loop does not end.
  while (elapsed < afterTutorialSeconds) {
    afterTutorialTracker.keyTime = elapsed;
    co_await WaitForSeconds{afterTutorialStepSeconds};
    elapsed += afterTutorialStepSeconds;
  }
  afterTutorialTracker.isAfterTutorial = false;
}

}  // namespace zoomix
