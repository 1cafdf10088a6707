// The scripted player's way through the tutorial: it does what each lesson asks, as a new player
// following the hand would, and notes when each lesson ends.
#include <cstdio>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "game/AutoPlayer.h"
#include "game/catalog/AnimalData.h"
#include "game/floor/Animal.h"
#include "game/catalog/ItemManager.h"
#include "game/floor/SpawnManager.h"
#include "game/progress/TutorialManager.h"
#include "game/screens/TutorialOverlay.h"
#include "game/screens/UIManager.h"
#include "game/shops/AbstractItem.h"
#include "game/shops/ShopCellView.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

void AutoPlayer::NoteLessons() {
  NoteTutorialPurchase();
  for (int lesson = 1; lesson <= 6; ++lesson) {
    double& end = lessonEnds_[static_cast<std::size_t>(lesson - 1)];
    if (end >= 0.0 || !TutorialManager::LessonDone(lesson)) continue;
    end = Time::timeAsDouble();
    Milestone("tutorial lesson " + std::to_string(lesson) + " finished");
  }
}

void AutoPlayer::NoteTutorialPurchase() {
  PlayerManager* player = PlayerManager::Instance();
  const ItemManager* items = ItemManager::Instance();
  if (tutorialPurchase_.itemId < 0 || !player || !items) return;
  const PendingPurchase pending = tutorialPurchase_;
  if (player->Inventory().GetQuantity(pending.itemId) <= pending.owned) return;
  tutorialPurchase_ = PendingPurchase{};
  if (const ItemData* item = items->FindItem(pending.itemId)) NotePurchase(*item, pending.cost);
}

std::string AutoPlayer::LessonSummary() const {
  std::string text = "tutorial lessons finished at";
  for (std::size_t k = 0; k < lessonEnds_.size(); ++k) {
    char part[48];
    if (lessonEnds_[k] >= 0.0) {
      std::snprintf(part, sizeof part, "%s %zu: %.1f s", k == 0 ? "" : ",", k + 1, lessonEnds_[k]);
    } else {
      std::snprintf(part, sizeof part, "%s %zu: not finished", k == 0 ? "" : ",", k + 1);
    }
    text += part;
  }
  return text;
}

bool AutoPlayer::FollowTutorial() {
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!tutorial) return false;
  // The control the hand points at: the player taps it.
  if (const TutorialOverlay* overlay = TutorialOverlay::Instance()) {
    Button* control = overlay->PointedControl();
    if (control && control->gameObject().activeInHierarchy() && control->interactable()) {
      // A shop price the lesson points at buys through the shop (after the button's press effect).
      const ShopCellView* cell = control->gameObject().GetComponentInParent<ShopCellView>();
      PlayerManager* player = PlayerManager::Instance();
      const ItemManager* items = ItemManager::Instance();
      if (cell && cell->item() && cell->goldButton == control && player && items) {
        const std::int32_t id = cell->item()->itemData.id;
        tutorialPurchase_ = {id, items->GetGoldCost(id), player->Inventory().GetQuantity(id)};
      }
      control->Click();
      return true;
    }
  }
  switch (tutorial->GetTutorialState()) {
    case TutorialState::Tute1Part1:
    case TutorialState::Tute1Part2:
      TapBasket();
      return true;
    case TutorialState::Tute1Part3:
      MergeTutorialAnimals();
      return true;
    case TutorialState::None:
      // Between the first boxes the lesson has no step on screen; nothing else is playable yet.
      if (!TutorialManager::LessonDone(1)) return true;
      // A lesson that ended inside a window (the dressing room's tab) leaves it open: close it.
      return CloseLessonWindow();
    default:
      // A lesson on screen waits for its next step (a window opening, the diamond burst).
      return true;
  }
}

bool AutoPlayer::CloseLessonWindow() {
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->AnyShopOpen()) return false;
  ui->CloseShops();
  return true;
}

bool AutoPlayer::MergeTutorialAnimals() {
  SpawnManager* spawns = SpawnManager::Instance();
  if (!spawns) return false;
  std::map<const AnimalData*, Animal*> firstOf;
  for (Animal* a : spawns->ActiveAnimals()) {
    // The tutorial's animals stand still at their places: they need not be walking to be carried.
    if (!a || !a->GetAnimalData() || a->lockFlag || a->onSequences || !a->coll || !a->coll->enabled()) continue;
    auto [it, fresh] = firstOf.emplace(a->GetAnimalData(), a);
    if (fresh) continue;
    Animal* from = a;
    Animal* onto = it->second;
    if (from->transform().position().y > onto->transform().position().y) std::swap(from, onto);
    Drag(*from, *onto);
    return true;
  }
  return false;
}

}  // namespace zoomix
