// What the tutorial asks of the layers above it. The tutorial's rules live in TutorialManager; the
// overlay pictures and the main-screen buttons belong to the screens (TutorialView, registered by
// the screens' TutorialOverlay), and the boxes it orders are delivered by a zone's spawner
// (TutorialSpawner, the floor's AnimalSpawner). Both are optional: without them the tutorial still
// keeps its flags.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"

namespace zoomix {

class GameObject;

// The overlay objects of the tutorial, by lesson.
enum class TutorialObject : std::int32_t {
  CoverGamePlayZone, CoverFooter,
  tutorial1, holeObject1, holeObject2, handHole1, handHole2, dragHand, holeAnimalIcon, animalShopCover1,
  animalShopCover2, animalShopCover3, animalShopHand, animalShopCloseButton, animalCBHand,
  tutorial2, holeUpgradeIcon, upgradeShopCover1, upgradeShopCover2, upgradeShopCover3, upgradeShopHand,
  upgradeShopCloseButton, upgradeCBHand, upgradeDialog2, upgradeDialog3,
  tutorial3, holeBankIcon, bankShopCover1, bankShopCover2, bankShopCloseButton, freeBankItems, bankShopHand,
  bankDialog, diamondExplosion, bankItems,
  tutorial4, tut4Hand1, tut4Hand2,
  tutorial5, tut5Image,
  tutorial6, tut6FadeCover, elementalLabHole, elementalLabTabHole,
  Count,
};

// Main-screen parts the tutorial shows, hides, activates or deactivates.
enum class TutorialButton : std::int32_t {
  AnimalShop, UpgradeShop, ElementalLab, Bank, Ads, Menu, DiamondCounter, DeliveryTimer, LuckySpin, LuckySpinMark,
  Achievement,
};

// The shops whose list scrolling a lesson switches off.
enum class TutorialShop : std::int32_t { Animal, Upgrade, Bank };

class TutorialView {
 public:
  virtual ~TutorialView() = default;
  virtual void SetShown(TutorialObject object, bool shown) = 0;
  virtual bool IsShown(TutorialObject object) const = 0;
  virtual void SetFloorCoverCatchesTouches(bool catches) = 0;
  virtual void SetScrolling(TutorialShop shop, bool enabled) = 0;
  // Canvas position (centre-anchored, reference units) of a floor hole or of the drag hand's goal.
  virtual void PlaceHole(TutorialObject hole, Vector2 canvasPosition) = 0;
  virtual void SetDragHand(Vector2 from, Vector2 to) = 0;
  // The size of the main canvas (reference units) for world-to-canvas conversion.
  virtual Vector2 CanvasSize() const = 0;
  virtual void ShowButton(TutorialButton button, bool shown) = 0;
  // Full colour and usable, or greyed (alpha 150 of 255) and not usable.
  virtual void ActivateButton(TutorialButton button, bool active) = 0;
  virtual void MapGroupToFront(bool front) = 0;
  // The diamond store's window closes (its bar button lets go).
  virtual void CloseStore() = 0;
  virtual void PlayDiamondExplosion() = 0;
  virtual bool DiamondExplosionPlaying() const = 0;
  // The lesson-5 card grows from nothing to full size in `seconds`.
  virtual void PopCard(float seconds) = 0;
  // The instruction panel of a lesson shows the text of this step.
  virtual void SetInstruction(TutorialObject panel, const char* textId) = 0;
};

class TutorialSpawner {
 public:
  virtual ~TutorialSpawner() = default;
  // A closed box of that catalogue entry goes to `position` with the zone's delivery agent;
  // onDelivered gets the animal's object when it has landed. False when it cannot be sent.
  virtual bool DeliverTutorialBox(std::int32_t animalId, std::int32_t level, Vector3 position,
                                  std::function<void(GameObject&)> onDelivered) = 0;
  virtual void RestartAnimalDelivery() = 0;
  // An open (unlocked) tutorial animal is enabled; with `walk` it also starts walking and producing.
  virtual void WakeTutorialAnimal(GameObject& animal, bool walk) = 0;
};

}  // namespace zoomix
