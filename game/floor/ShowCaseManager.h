// ShowCaseManager: celebrates the first animal of a species and level the player gets: a copy of
// its picture flies to the middle of the floor, then the showcase window (AnimalShowCase) opens
// with the enlarged picture, its level and name and its production per second. A jail's release
// opens the window without the flight (after the hop into its own world when it lives elsewhere).
// The celebrated animal stays hidden while the window is open; a new showcase replacing a kept one
// shows the old animal again first. Redeemed items open the window with a bare picture.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Animal;
class AnimalShowCase;
class Animator;
class GameObject;
class SpriteRenderer;
struct AnimalData;

class ShowCaseManager : public Component, public Singleton<ShowCaseManager> {
 public:
  static constexpr float kFlightSeconds = 0.4f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  AnimalShowCase* animalShowCase = nullptr;
  Animator* showCaseAnimator = nullptr;
  GameObject* objectForAnimation = nullptr;  // the flying copy
  float showCaseTime = 1.0f;
  float waitForTransition = 1.0f;
  Handle<Animal> newAnimal;
  const AnimalData* newAnimalData = nullptr;

  // True when the record has no animal of that species and level.
  bool CheckNewAnimal(const AnimalData& animalData) const;
  // The full showcase with the flight (merges, basket openings); nothing during the first
  // tutorial part or when the animal is not new.
  void OpenAnimalShowCase(Animal* animal, const AnimalData* animalData, bool newAnimalFlag);
  // A jail's release into another world: after waitForTransition the window opens.
  void OpenShowCaseWithWorldTransition(Animal* animal, const AnimalData* animalData, bool newAnimalFlag);
  // A jail's release into its own world: the window opens at once.
  void OpenShowCaseWithoutWorldTransition(Animal* animal, const AnimalData* animalData, bool newAnimalFlag);
  void SetUpNewAnimal(Animal* animal, const AnimalData* animalData, bool newAnimalFlag);
  void OpenShowCasePopup(const AnimalData& animalData);
  void OpenShowCasePopup(SpritePtr sprite);
  // Listener of the window's closing: the kept animal shows again and is forgotten.
  void ResetShowCase(bool value);
  // The level's text id: 1 "BABY", 2 "TEEN", 3 "HERO", 5 "GOLDEN", any other "".
  static std::string FetchAnimalType(std::int32_t animalLevel);

  bool IsFlying() const { return flight_.IsRunning(); }

 private:
  // Keeps the animal to celebrate; a kept one from an earlier showcase is shown again first.
  void Keep(Animal* animal, const AnimalData* animalData);
  Routine Subscribe();
  Routine Flight(Handle<Animal> animal, const AnimalData* animalData);
  Routine OpenAfterTransition(Handle<Animal> animal, const AnimalData* animalData);
  Routine WindowSequence();
  void StartWindow();

  RoutineHandle flight_;
  RoutineHandle pending_;
  RoutineHandle window_;
  SpriteRenderer* flyer_ = nullptr;
  ListenerId openListener_ = 0;
  ListenerId finishListener_ = 0;
};

}  // namespace zoomix
