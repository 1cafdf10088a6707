// TutorialManager: the six lessons that lead a new player through the game (first boxes, tapping,
// merging and buying an animal; the upgrade shop; the diamond store's free gift; the world map; a
// picture card; the dressing room). Each lesson opens when the player's progress meets its
// condition and closes with one decisive action. The current step is kept in tutorialState (memory
// only); finished lessons are kept in the record (TutorialSaveData) and a few step flags in the
// preferences, which the floor and the shops read (no carrying before the merge step, no tap coins
// and no showcase while lesson 1 runs, the keeper offer after lesson 2).
//
// The overlay and the main-screen buttons are the screens' (TutorialView); the first boxes are
// delivered by a zone's spawner (TutorialSpawner). The shops call HandleTutorial1Part5 and
// StartTutorial2Part3 on a gold-price tap; the main screen calls HandleTouchMapIcon and
// EndTutorial4; the overlay's controls call the Start/End steps of the lesson on screen.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "game/catalog/ItemData.h"
#include "game/progress/TutorialPorts.h"
#include "game/progress/TutorialState.h"

namespace zoomix {

class GameObject;

class TutorialManager : public Component, public Singleton<TutorialManager> {
 public:
  // ---- settings ----
  float delayBeforeFirstDelivery = 1.0f;
  // World positions of the two tutorial boxes; the holes sit over them.
  Vector3 firstDropAnimalPosition{0.0f, 0.0f, 0.0f};
  Vector3 secondDropAnimalPosition{2.2f, -0.9f, 0.0f};
  std::int32_t pivotOffset = 100;
  std::int32_t animalID = 1;
  std::int32_t animalLevel = 1;
  PowerUpType itemPowerUpType = PowerUpType::SpawnTime;
  std::int32_t itemZoneIndex = 0;
  std::int32_t itemLevel = 1;
  std::int32_t tut2UnlockID = 2;
  std::int32_t tut2UnlockLV = 1;
  std::int32_t tut3UnlockID = 2;
  std::int32_t tut3UnlockLV = 3;
  std::int32_t tut3Reward = 20;
  std::int32_t tut4WorldID = 0;
  std::int32_t seventhAnimalID = 3;
  std::int32_t seventAnimalLevel = 2;
  std::int32_t ninethAnimalID = 3;
  std::int32_t ninethAnimalLevel = 3;
  float card5PopSeconds = 0.5f;
  float afterTutorialStepSeconds = 30.0f;
  float afterTutorialSeconds = 600.0f;

  // ---- run-time state ----
  std::int32_t tapCount = 0;
  std::vector<Handle<GameObject>> tutorialAnimal;
  bool condition1 = false;
  bool condition2 = false;
  bool tut2InProgress = false;
  TutorialState tutorialState = TutorialState::None;
  TenMinsAfterTutorial afterTutorialTracker;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The screens' overlay registers itself once the main screen is ready (nullptr leaves).
  void SetView(TutorialView* view);
  TutorialView* view() const { return view_; }
  // The start steps have run (the managers and the overlay were there).
  bool started() const { return started_; }

  // Lesson 1..6 finished, read from the record (a stray value counts as finished when above 0).
  static bool LessonDone(int lesson);
  // `zoomix --skip-tutorial`: a record whose first lesson is unfinished counts all six as finished
  // (instead of starting a new game in lesson 1).
  static inline bool skipLessons = false;

  // ---- called by other parts ----
  // The first delivery of a zone while lesson 1 is unfinished: the tutorial's boxes instead of
  // normal delivery. A second zone asking at the same time simply starts its delivery.
  void TutorialSpawnAnimal(TutorialSpawner& spawner, Component& owner, Vector3 position);
  void HandleTutorial1Part5();
  void StartTutorial2Part3();
  void EndTutorial4();
  void HandleTouchMapIcon(bool open);
  void HandleTutorial4(std::int32_t currentWorld, std::int32_t worldSwitch);
  TutorialState GetTutorialState() const { return tutorialState; }
  const TenMinsAfterTutorial& GetAfterTutorialTracker() const { return afterTutorialTracker; }

  // Listeners: a box opened or a merge (the new-animal and ready-to-merge events), a showcase closed.
  void HandleTutorialAfterInputEvent();
  void HandleShowCaseFinished(bool finishShowCase);
  void OnTutorialDelivered(GameObject& animalSpawned);

  // ---- the overlay's controls ----
  void StartTutorial1Part5();
  void EndTutorial1();
  void StartTutorial2Part2();
  void EndTutorial2();
  void StartTutorial3Part2();
  void StartTutorial3Part3();
  void EndTutorial5();
  void StartTutorial6Part1();
  void EndTutorial6();

  // ---- steps ----
  void CheckTutorialCompletionSequences();
  void CheckFlagStatus();
  void EnableUI();
  void CheckAnimalConditionForButtonUnlock();
  Vector2 ConvertWorldToCanvasPosition(Vector3 world) const;
  // The gold price of the item whose price opens lesson 2; negative when the catalogue lacks it.
  float Lesson2ItemPrice() const;

 private:
  void StartTutorial1Part1();
  void StartTutorial1Part2();
  void StartTutorial1Part3();
  void StartTutorial1Part4();
  void StartTutorial2Part1();
  void StartTutorial3Part1();
  void EndTutorial3();
  void StartTutorial4();
  void StartTutorial5();
  void StartTutorial6();
  void SetLesson(int lesson);
  void Show(TutorialObject object, bool shown);
  void Covers(bool on);
  void ShowButton(TutorialButton button, bool shown);
  void ActivateButton(TutorialButton button, bool active);
  void Instruction(TutorialObject panel, const char* textId);
  TutorialSpawner* spawner() const;
  void ResetRecordIfLesson1Unfinished();
  Routine WaitForManagers();
  Routine DeliverBox(Vector3 position);
  Routine WatchLesson2();
  Routine WaitForLesson5();
  Routine WaitForExplosion();
  Routine AfterTutorialTimer();

  TutorialView* view_ = nullptr;
  TutorialSpawner* spawner_ = nullptr;
  Handle<Component> spawnerOwner_;
  std::vector<RoutineHandle> routines_;
  ListenerId openListener_ = 0;
  // Which step of lessons 2, 3 and 6 is on screen (0: none); the state alone cannot tell, since a
  // lesson may open while another is showing.
  int step2_ = 0;
  int step3_ = 0;
  int step6_ = 0;
  bool started_ = false;
};

}  // namespace zoomix
