/*
 * Shows the tutorial's highlights, covers, hands and cards over the game's screen and reports the
 * player's taps to TutorialManager. Awake builds and wires the parts; Register then waits for the
 * objects it depends on, subscribes to their events and hands this overlay to TutorialManager as
 * its view. After that, parts are shown and hidden by their TutorialObject, and LateUpdate keeps
 * each shown follower on the control it belongs to. Subscriptions made in Register leave an undo
 * function in unlinks_, which OnDestroy runs.
 */
#include "game/screens/TutorialOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/LoopWhileActive.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/catalog/ItemManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalShowCase.h"
#include "game/floor/MatchingSystem.h"
#include "game/floor/ShowCaseManager.h"
#include "game/floor/SpawnTimerIcon.h"
#include "game/localize/Localization.h"
#include "game/progress/TutorialManager.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/MapIcon.h"
#include "game/screens/UIManager.h"
#include "game/shops/AnimalItem.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/DressManager.h"
#include "game/shops/NavigationBarController.h"
#include "game/shops/PowerUpShopController.h"
#include "game/store/StorePanel.h"

namespace zoomix {
namespace {

using O = TutorialObject;
using B = TutorialButton;

// Accepts null and skips a part that is already in the wanted state, so calling it repeatedly
// causes no extra activation.
template <class T>
void SetActive(T* part, bool shown) {
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

// Passes null through, so lookups can be chained without a test at each step.
RectTransform* RectOf(GameObject* object) { return object ? RectTransform::Of(*object) : nullptr; }

RectTransform* ChildRect(GameObject* parent, std::string_view path) {
  Transform* child = parent ? parent->transform().Find(path) : nullptr;
  return child ? RectOf(&child->gameObject()) : nullptr;
}

// The bank is no AbstractShopController, so it gives null here; ShopWindow and ShopCloseButton ask
// StorePanel for it instead.
AbstractShopController* Shop(TutorialShop shop) {
  switch (shop) {
    case TutorialShop::Animal: return AnimalShopController::Instance();
    case TutorialShop::Upgrade: return PowerUpShopController::Instance();
    default: return nullptr;
  }
}

}  // namespace

// The result indexes holeButtons_ and must keep the order of the `bar` array in Wire, with the lab
// tab as slot 4. Any other object, the animal hole included, falls to slot 0.
std::size_t TutorialOverlay::HoleSlot(TutorialObject hole) {
  switch (hole) {
    case O::holeUpgradeIcon: return 1;
    case O::holeBankIcon: return 2;
    case O::elementalLabHole: return 3;
    case O::elementalLabTabHole: return 4;
    default: return 0;
  }
}

// ---- lifecycle ------------------------------------------------------------------------------

void TutorialOverlay::Awake() {
  if (!ClaimInstance()) return;
  Build();
  // Wire uses the hole, gift and card buttons without null tests, so Build has to come first.
  Wire();
}

void TutorialOverlay::Start() { StartCoroutine(Register()); }

void TutorialOverlay::OnDestroy() {
  // An overlay that did not win the claim leaves the view and the instance alone.
  if (Instance() != this) return;
  // The view is cleared only if it is still this one, so a view set by someone else stays.
  if (TutorialManager* tutorial = TutorialManager::Instance(); tutorial && tutorial->view() == this) tutorial->SetView(nullptr);
  for (const std::function<void()>& unlink : unlinks_) unlink();
  unlinks_.clear();
  ReleaseInstance();
}

Routine TutorialOverlay::Register() {
  // The code after the wait uses the matching system and the show case without null tests, so both
  // must exist by then. The shops and Localization are optional: they are linked only if present
  // at that moment.
  co_await WaitUntil{[] {
    const UIManager* ui = UIManager::Instance();
    return ui && ui->ready() && TutorialManager::Instance() && MatchingSystem::Instance() &&
           ShowCaseManager::Instance() && ShowCaseManager::Instance()->animalShowCase;
  }};
  MakeFloorCover();
  MatchingSystem* matching = MatchingSystem::Instance();
  const ListenerId merge = matching->OnReadyToMerge.AddListener([](Animal*, const AnimalData*, bool) {
    if (TutorialManager* t = TutorialManager::Instance()) t->HandleTutorialAfterInputEvent();
  });
  AnimalShowCase* showCase = ShowCaseManager::Instance()->animalShowCase;
  const ListenerId shown = showCase->OnFinishShowCase.AddListener([](bool finished) {
    if (TutorialManager* t = TutorialManager::Instance()) t->HandleShowCaseFinished(finished);
  });
  // The show case is no singleton to look up again later, so a Handle is kept and tested when
  // unlinking. The singletons are fetched anew instead.
  Handle<AnimalShowCase> showCaseHandle(showCase);
  unlinks_.push_back([merge, shown, showCaseHandle] {
    if (MatchingSystem* m = MatchingSystem::Instance()) m->OnReadyToMerge.RemoveListener(merge);
    if (AnimalShowCase* s = showCaseHandle.Get()) s->OnFinishShowCase.RemoveListener(shown);
  });
  UIManager* ui = UIManager::Instance();
  // A bar button that opens its window is the step's decisive tap, whether the player hit the
  // highlight or the button itself.
  const ListenerId bar = ui->OnShopPanelToggled.AddListener([](std::int32_t slot, bool on) {
    TutorialManager* t = TutorialManager::Instance();
    // Closing a window also raises this event and is ignored.
    if (!t || !on) return;
    switch (static_cast<ShopIcon>(slot)) {
      case ShopIcon::Animal: t->StartTutorial1Part5(); break;
      case ShopIcon::Upgrade: t->StartTutorial2Part2(); break;
      case ShopIcon::Bank: t->StartTutorial3Part2(); break;
      case ShopIcon::Lab: t->StartTutorial6Part1(); break;
      default: break;
    }
  });
  unlinks_.push_back([bar] {
    if (UIManager* u = UIManager::Instance()) u->OnShopPanelToggled.RemoveListener(bar);
  });
  if (AnimalShopController* animals = AnimalShopController::Instance()) {
    // Runs on each close of the panel, lesson or not; which step is active is not checked here.
    const ListenerId closed = animals->OnPanelClosed.AddListener([] {
      if (TutorialManager* t = TutorialManager::Instance()) t->EndTutorial1();
    });
    unlinks_.push_back([closed] {
      if (AnimalShopController* a = AnimalShopController::Instance()) a->OnPanelClosed.RemoveListener(closed);
    });
  }
  if (PowerUpShopController* upgrades = PowerUpShopController::Instance()) {
    const ListenerId closed = upgrades->OnPanelClosed.AddListener([] {
      if (TutorialManager* t = TutorialManager::Instance()) t->EndTutorial2();
    });
    unlinks_.push_back([closed] {
      if (PowerUpShopController* u = PowerUpShopController::Instance()) u->OnPanelClosed.RemoveListener(closed);
    });
  }
  if (Localization* texts = Localization::Instance()) {
    // texts_ holds text ids, not words, so each panel that was given an id can be translated
    // again. Panels without an id are skipped.
    const ListenerId language = texts->OnLanguageChanged.AddListener([this] {
      for (std::size_t k = 0; k < texts_.size(); ++k) {
        if (!texts_[k].empty()) SetInstruction(static_cast<O>(k), texts_[k].c_str());
      }
    });
    unlinks_.push_back([language] {
      if (Localization* t = Localization::Instance()) t->OnLanguageChanged.RemoveListener(language);
    });
  }
  SetInstruction(O::bankShopCover2, "TUT_FREE");
  SetInstruction(O::tut5Image, "TUT_TAP_ON");
  if (TutorialManager* tutorial = TutorialManager::Instance()) {
    // A bare number with no text id, so a change of language leaves it alone.
    labels_[static_cast<std::size_t>(O::freeBankItems)]->SetText(std::to_string(tutorial->tut3Reward));
    // Handed over after the links and captions are in place, so calls made by the manager find
    // them ready.
    tutorial->SetView(this);
  }
  // PointedControl answers null until this is set.
  registered_ = true;
}

void TutorialOverlay::Wire() {
  // The highlights over the bar buttons open what the button opens.
  const ShopIcon bar[] = {ShopIcon::Animal, ShopIcon::Upgrade, ShopIcon::Bank, ShopIcon::Lab};
  // Slots 0 to 3 follow the order that HoleSlot returns; changing one without the other would make
  // PointedControl name the wrong button.
  for (std::size_t k = 0; k < 4; ++k) {
    const ShopIcon icon = bar[k];
    holeButtons_[k]->onClick().AddListener([icon] {
      if (UIManager* ui = UIManager::Instance()) ui->OpenShop(icon);
    });
  }
  holeButtons_[4]->onClick().AddListener([this] { PressLabTab(); });
  // The gift and card buttons report straight to the lesson, while the bar highlights above only
  // open a shop and let OnShopPanelToggled report the step.
  giftButton_->onClick().AddListener([] {
    if (TutorialManager* t = TutorialManager::Instance()) t->StartTutorial3Part3();
  });
  cardButton_->onClick().AddListener([] {
    if (TutorialManager* t = TutorialManager::Instance()) t->EndTutorial5();
  });

  // Takes a pointer to a UIManager member and returns a function that looks the button up on each
  // call. A missing UIManager or button then gives null rather than a stale pointer.
  auto ui = [](Image* UIManager::*button) {
    return [button]() -> RectTransform* {
      UIManager* u = UIManager::Instance();
      return u && u->*button ? (u->*button)->rectTransform() : nullptr;
    };
  };
  // Returns null on purpose. With a bounds function that yields nothing, Follow treats the part as
  // a four-band cover over the whole root; an empty `{}` means that the part has no bands and is
  // simply moved to its target.
  auto screen = []() -> RectTransform* { return nullptr; };
  // Each row holds the part, its target, the bounds of a cover and the padding around the target.
  // Targets are functions because shop cells and tabs can change while a part is shown.
  followers_ = {
      {O::holeAnimalIcon, ui(&UIManager::animalShopButton), {}, 18},
      {O::holeUpgradeIcon, ui(&UIManager::upgradeShopButton), {}, 18},
      {O::holeBankIcon, ui(&UIManager::bankShopButton), {}, 18},
      {O::elementalLabHole, ui(&UIManager::elementalLabButton), {}, 18},
      {O::elementalLabTabHole, [this] { return LabTab(); }, {}, 10},
      {O::tut6FadeCover, [this] { return LabTab(); }, screen, 10},
      {O::animalShopCover1, [] { return Shop(TutorialShop::Animal) ? RectOf(Shop(TutorialShop::Animal)->panel()) : nullptr; }, screen, 0},
      {O::animalShopCover2, [this] { return ShopGoldButton(TutorialShop::Animal); }, [this] { return ShopWindow(TutorialShop::Animal); }, 10},
      {O::animalShopCover3, [this] { return ShopCloseButton(TutorialShop::Animal); }, [this] { return ShopWindow(TutorialShop::Animal); }, 10},
      {O::animalShopHand, [this] { return ShopGoldButton(TutorialShop::Animal); }, {}, 0},
      {O::animalCBHand, [this] { return ShopCloseButton(TutorialShop::Animal); }, {}, 0},
      {O::upgradeShopCover1, [] { return Shop(TutorialShop::Upgrade) ? RectOf(Shop(TutorialShop::Upgrade)->panel()) : nullptr; }, screen, 0},
      {O::upgradeShopCover2, [this] { return ShopGoldButton(TutorialShop::Upgrade); }, [this] { return ShopWindow(TutorialShop::Upgrade); }, 10},
      {O::upgradeShopCover3, [this] { return ShopCloseButton(TutorialShop::Upgrade); }, [this] { return ShopWindow(TutorialShop::Upgrade); }, 10},
      {O::upgradeShopHand, [this] { return ShopGoldButton(TutorialShop::Upgrade); }, {}, 0},
      {O::upgradeCBHand, [this] { return ShopCloseButton(TutorialShop::Upgrade); }, {}, 0},
      {O::bankShopCover1, [this] { return ShopWindow(TutorialShop::Bank); }, screen, 0},
      {O::bankShopCover2, [this] { return RectOf(Object(O::freeBankItems)); }, [this] { return ShopWindow(TutorialShop::Bank); }, 0},
      {O::bankShopHand, [this] { return giftButton_ ? RectOf(&giftButton_->gameObject()) : nullptr; }, {}, 0},
      {O::tut4Hand1, [] { return UIManager::Instance() ? UIManager::Instance()->mapIconButton : nullptr; }, {}, 0},
      {O::tut4Hand2, [this] { return WorldIcon(); }, {}, 0},
  };
}

void TutorialOverlay::LateUpdate() {
  // Once no follower is shown (the lessons are over), none is looked at until one is shown again.
  if (followersShown_) {
    bool any = false;
    for (const Follower& follower : followers_) {
      GameObject* object = Object(follower.object);
      if (!object || !object->activeSelf()) continue;
      any = true;
      Follow(follower);
    }
    // When this turns false the scan stops, and SetShown is what starts it again, so a follower
    // should be shown through SetShown rather than activated directly.
    followersShown_ = any;
  }
  // A negative explosionEnds_ means that no explosion is running; otherwise it is the time at
  // which to hide it.
  if (explosionEnds_ >= 0.0 && Time::timeAsDouble() >= explosionEnds_) {
    explosionEnds_ = -1.0;
    SetShown(O::diamondExplosion, false);
  }
}

// ---- following the controls -----------------------------------------------------------------

bool TutorialOverlay::LocalRect(RectTransform* target, Rect& out) const {
  // A missing or hidden target gives false, and Follow then leaves the part where it was.
  if (!target || !root_ || !target->gameObject().activeInHierarchy()) return false;
  const Rect screen = target->worldRect();
  Vector2 lo;
  Vector2 hi;
  // Both corners are converted, and the size is taken from their difference, so it comes out in
  // the root's units. Corners at (-100, 50) and (100, 150) give x -100, y 50, width 200 and height
  // 100.
  if (!root_->ScreenPointToLocal(Vector2(screen.x, screen.y), lo) ||
      !root_->ScreenPointToLocal(Vector2(screen.xMax(), screen.yMax()), hi)) {
    return false;
  }
  out = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

// Puts one part on its target. Covers go to PlaceFrame, which leaves a window open over the
// target; highlights and hands are centred on it.
void TutorialOverlay::Follow(const Follower& follower) {
  RectTransform* self = RectOf(Object(follower.object));
  Rect window;
  if (!self || !LocalRect(follower.target(), window)) return;
  // The padding is added on all four sides: {10, 20, 100, 50} with padding 18 becomes {-8, 2, 136,
  // 86}.
  window = Rect{window.x - follower.padding, window.y - follower.padding, window.width + 2 * follower.padding,
                window.height + 2 * follower.padding};
  if (follower.bounds) {
    Rect bounds;
    // When the bounds cannot be found, the cover spans the whole root instead.
    const bool bounded = LocalRect(follower.bounds(), bounds);
    PlaceFrame(*self, bounded ? &bounds : nullptr, window);
    return;
  }
  self->SetAnchoredPosition(window.center());
  // Hands keep their size; highlights take their control's.
  if (self->gameObject().name() == "Highlight") self->SetSizeDelta(Vector2(window.width, window.height));
}

// Covers an area with four bands that leave the window free. A null `bounds` means the whole root.
void TutorialOverlay::PlaceFrame(RectTransform& frame, const Rect* bounds, const Rect& window) {
  const Rect all = root_->rect();
  const Rect area = bounds ? *bounds : all;
  // Clamping keeps the bands inside the area when the window sticks out. With an area from -540 to
  // 540 and a window from -600 to -400, left becomes -540 and right -400, so the left band has
  // width 0 and the right one 940.
  const float left = std::clamp(window.x, area.x, area.xMax());
  const float right = std::clamp(window.xMax(), area.x, area.xMax());
  const float bottom = std::clamp(window.y, area.y, area.yMax());
  const float top = std::clamp(window.yMax(), area.y, area.yMax());
  // The upper and lower bands take the full width and the side bands only the window's height, so
  // they meet without overlapping. In an area of 1000 by 2000 from the origin, a window {400, 900,
  // 200, 100} gives heights 1000 above and 900 below, and side bands 400 wide and 100 high.
  const Rect bands[4] = {
      {area.x, top, area.width, area.yMax() - top},          // above the window
      {area.x, area.y, area.width, bottom - area.y},         // below it
      {area.x, bottom, left - area.x, top - bottom},         // left of it
      {right, bottom, area.xMax() - right, top - bottom},    // right of it
  };
  // The bands are placed in the root's coordinates, so the frame itself must add no offset.
  frame.SetAnchoredPosition(Vector2(0, 0));
  // The frame's first four children must stand in the order of `bands`: above, below, left, right.
  // Further children are not touched.
  for (int k = 0; k < 4 && k < frame.transform().childCount(); ++k) {
    RectTransform* band = RectOf(&frame.transform().GetChild(k)->gameObject());
    if (!band) continue;
    band->SetAnchoredPosition(bands[k].center());
    band->SetSizeDelta(Vector2(std::max(0.0f, bands[k].width), std::max(0.0f, bands[k].height)));
  }
}

RectTransform* TutorialOverlay::ShopWindow(TutorialShop shop) const {
  if (shop == TutorialShop::Bank) {
    StorePanel* store = StorePanel::Instance();
    return store ? RectOf(store->panel()) : nullptr;
  }
  AbstractShopController* controller = Shop(shop);
  return controller ? RectOf(controller->panel()) : nullptr;
}

// Close buttons are found by child name, which differs between the store and the other shops.
// Renaming one makes this return null, and its hand or cover is then no longer moved.
RectTransform* TutorialOverlay::ShopCloseButton(TutorialShop shop) const {
  if (shop == TutorialShop::Bank) {
    StorePanel* store = StorePanel::Instance();
    return ChildRect(store ? store->panel() : nullptr, "CloseStoreButton");
  }
  AbstractShopController* controller = Shop(shop);
  return ChildRect(controller ? controller->panel() : nullptr, "Close");
}

RectTransform* TutorialOverlay::ShopGoldButton(TutorialShop shop) const {
  AbstractShopController* controller = Shop(shop);
  TutorialManager* tutorial = TutorialManager::Instance();
  if (!controller || !tutorial) return nullptr;
  // The lesson's own item: the first species' Baby, or the power-up whose price opened lesson 2.
  std::int32_t wanted = -1;
  if (const ItemManager* items = ItemManager::Instance()) {
    wanted = shop == TutorialShop::Animal
                 ? items->GetAnimalItemId(tutorial->animalID, tutorial->animalLevel)
                 : items->GetPowerUpItemId(static_cast<std::int32_t>(tutorial->itemPowerUpType), tutorial->itemZoneIndex,
                                           tutorial->itemLevel);
  }
  // The first usable gold button, taken when the wanted item has no visible cell, so the hand
  // still has something to point at.
  ShopCellView* fallback = nullptr;
  for (const ShopRow& row : controller->rows()) {
    ShopCellView* view = row.item ? row.item->view() : nullptr;
    // The list recycles its cells, so a row's view may already be showing another item; the
    // comparison skips such a row. A hidden gold button is skipped as well.
    if (!view || view->item() != row.item || !view->goldButton || !view->goldButton->gameObject().activeInHierarchy()) continue;
    if (row.item->itemData.id == wanted) return RectOf(&view->goldButton->gameObject());
    if (!fallback) fallback = view;
  }
  return fallback ? RectOf(&fallback->goldButton->gameObject()) : nullptr;
}

RectTransform* TutorialOverlay::LabTab() const {
  DressManager* dress = DressManager::Instance();
  NavigationBarController* bar = dress ? dress->navBar() : nullptr;
  if (!bar || bar->toggles().empty()) return nullptr;
  // The tab after the one on: a tap that visibly changes the dress shown.
  const std::int32_t count = static_cast<std::int32_t>(bar->toggles().size());
  // A negative index, meaning no tab is on, counts as 0, and the remainder wraps around: with 5
  // tabs, index 4 leads to 0 and index -1 leads to 1.
  const std::int32_t next = (std::max(0, bar->GetCurrentTabIndex()) + 1) % count;
  ToggleController* tab = bar->toggles()[static_cast<std::size_t>(next)].Get();
  return tab ? RectOf(&tab->gameObject()) : nullptr;
}

// Selects the tab that LabTab points at, so both must work out the index in the same way. The
// lesson is ended even when there is no bar or no tab, so it cannot get stuck here.
void TutorialOverlay::PressLabTab() {
  DressManager* dress = DressManager::Instance();
  NavigationBarController* bar = dress ? dress->navBar() : nullptr;
  if (bar && !bar->toggles().empty()) {
    const std::int32_t count = static_cast<std::int32_t>(bar->toggles().size());
    bar->ToggleTabByIndex((std::max(0, bar->GetCurrentTabIndex()) + 1) % count);
  }
  if (TutorialManager* t = TutorialManager::Instance()) t->EndTutorial6();
}

RectTransform* TutorialOverlay::WorldIcon() const {
  const UIManager* ui = UIManager::Instance();
  const TutorialManager* tutorial = TutorialManager::Instance();
  if (!ui || !tutorial) return nullptr;
  // The class is written with its namespace because inside this class the plain name means the
  // method WorldIcon.
  for (zoomix::WorldIcon* icon : ui->mapIconList) {
    if (icon && icon->worldIndex == tutorial->tut4WorldID) return RectOf(&icon->gameObject());
  }
  return nullptr;
}

// ---- TutorialView ---------------------------------------------------------------------------

GameObject* TutorialOverlay::Object(TutorialObject object) const {
  // The enum value is the index into objects_; a value beyond the array gives null.
  const auto k = static_cast<std::size_t>(object);
  return k < objects_.size() ? objects_[k] : nullptr;
}

void TutorialOverlay::SetShown(TutorialObject object, bool shown) {
  switch (object) {
    // These buttons belong to the shops' own windows, so they are looked up there instead of in
    // objects_.
    case O::animalShopCloseButton:
    case O::upgradeShopCloseButton:
    case O::bankShopCloseButton: {
      const TutorialShop shop = object == O::animalShopCloseButton ? TutorialShop::Animal
                                : object == O::upgradeShopCloseButton ? TutorialShop::Upgrade
                                                                      : TutorialShop::Bank;
      SetActive(ShopCloseButton(shop), shown);
      return;
    }
    case O::bankItems: SetStoreItemsShown(shown); return;
    default: break;
  }
  GameObject* target = Object(object);
  // Returning early when nothing changes also means that showing a visible part again does not
  // reposition it; LateUpdate does that.
  if (!target || target->activeSelf() == shown) return;
  target->SetActive(shown);
  if (shown) {
    followersShown_ = true;
    // Placed at once, so the part does not first appear where it was last left. One object may
    // have several rows, hence no break.
    for (const Follower& follower : followers_) {
      if (follower.object == object) Follow(follower);
    }
  }
}

// Reads the part's own flag and not its parents'. It looks in objects_ alone, without the shop
// lookups that SetShown makes for close buttons.
bool TutorialOverlay::IsShown(TutorialObject object) const {
  const GameObject* target = Object(object);
  return target && target->activeSelf();
}

void TutorialOverlay::SetFloorCoverCatchesTouches(bool catches) {
  if (floorCover_) floorCover_->SetRaycastTarget(catches);
}

// Has no effect for the bank, for which Shop returns null.
void TutorialOverlay::SetScrolling(TutorialShop shop, bool enabled) {
  AbstractShopController* controller = Shop(shop);
  RecyclingListView* list = controller ? controller->list() : nullptr;
  if (ScrollRect* scroll = list ? list->scrollRect() : nullptr) scroll->SetVertical(enabled);
}

// A hole listed in followers_ is moved again by LateUpdate while it is shown and its control is
// visible, so a position set here lasts for holes outside that list.
void TutorialOverlay::PlaceHole(TutorialObject hole, Vector2 canvasPosition) {
  if (RectTransform* box = RectOf(Object(hole))) box->SetAnchoredPosition(canvasPosition);
}

void TutorialOverlay::SetDragHand(Vector2 from, Vector2 to) {
  RectTransform* hand = RectOf(Object(O::dragHand));
  if (!hand) return;
  // The hand's path from one animal to the other, shown only while the hand is.
  LoopWhileActive* loop = hand->gameObject().GetComponent<LoopWhileActive>();
  // An existing component is reused, so repeated calls do not pile up loops on the hand.
  if (!loop) loop = hand->gameObject().AddComponent<LoopWhileActive>();
  // The component sits on the hand's own object, so the captured pointer does not outlive its
  // target. The hand is put at `from` each time the loop starts, because the tween begins at the
  // current position; one pass takes 1.2 s.
  loop->SetLoop([hand, from, to](Transform&) {
    hand->SetAnchoredPosition(from);
    return Tweens::AnchorPos(*hand, to, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Restart);
  });
}

// Prefers the UIManager's rectangle, then this overlay's root, and falls back to 1080 by 1920 when
// neither exists.
Vector2 TutorialOverlay::CanvasSize() const {
  const UIManager* ui = UIManager::Instance();
  const RectTransform* rect = ui && ui->rectTransform ? ui->rectTransform : root_;
  return rect ? rect->size() : Vector2(1080.0f, 1920.0f);
}

// Gives null for entries that are not plain bar images, such as the diamond counter or the
// delivery timer; ShowButton treats those itself.
Image* TutorialOverlay::BarButton(TutorialButton button) const {
  const UIManager* ui = UIManager::Instance();
  if (!ui) return nullptr;
  switch (button) {
    case B::AnimalShop: return ui->animalShopButton;
    case B::UpgradeShop: return ui->upgradeShopButton;
    case B::ElementalLab: return ui->elementalLabButton;
    case B::Bank: return ui->bankShopButton;
    case B::Ads: return ui->adButton;
    case B::Menu: return ui->menuButton;
    case B::LuckySpin: return ui->luckySpinButton;
    default: return nullptr;
  }
}

void TutorialOverlay::ShowButton(TutorialButton button, bool shown) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  switch (button) {
    case B::DiamondCounter:
      if (ui->diamondCounter && ui->diamondCounter->activeSelf() != shown) ui->diamondCounter->SetActive(shown);
      return;
    case B::LuckySpinMark:
      if (ui->spinNotiMark && ui->spinNotiMark->activeSelf() != shown) ui->spinNotiMark->SetActive(shown);
      return;
    // The two directions differ: showing turns on the timer of the current world's zone, while
    // hiding turns off every icon in the list.
    case B::DeliveryTimer: {
      if (shown) {
        if (const ZoneManager* zones = ZoneManager::Instance()) {
          ui->EnableSpawnTimerIcon(zones->GetZoneIndexOfWorld(zones->currentWorldIndex));
        }
      } else {
        for (SpawnTimerIcon* icon : ui->spawnTimerIconsList) {
          if (icon) icon->ChangeTimerDisplayStatus(false);
        }
      }
      return;
    }
    case B::Achievement:
      SetActive(ui->AchivementButton, shown);
      return;
    default: SetActive(BarButton(button), shown);
  }
}

void TutorialOverlay::ActivateButton(TutorialButton button, bool active) {
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // Achievement has no entry in BarButton and goes through its own pair of calls.
  if (button == B::Achievement) {
    active ? ui->EnableAchivement() : ui->DisableAchivement();
    return;
  }
  Image* image = BarButton(button);
  active ? ui->ActivateButton(image) : ui->DeactivateButton(image);
}

void TutorialOverlay::MapGroupToFront(bool front) {
  UIManager* ui = UIManager::Instance();
  if (!ui || !ui->mapIconButton) return;
  // The order matters: each part in turn becomes the last sibling, so the map button, last in the
  // list, ends up in front of the other two where they share a parent.
  for (RectTransform* part : {ui->containerZoneIcon, ui->containerWorldIcon, ui->mapIconButton}) {
    if (!part) continue;
    if (front) {
      part->transform().SetAsLastSibling();
    } else if (Object(O::CoverGamePlayZone)) {
      // Back among the main screen's parts, still in front of the floor cover.
      part->transform().SetSiblingIndex(1);
    }
  }
}

void TutorialOverlay::CloseStore() {
  if (StorePanel* store = StorePanel::Instance()) store->Close();
}

void TutorialOverlay::SetStoreItemsShown(bool shown) {
  StorePanel* store = StorePanel::Instance();
  GameObject* window = store ? store->panel() : nullptr;
  if (!window) return;
  for (Transform* child : window->transform().children()) {
    // rfind with position 0 tests for a prefix: "IAPButton_3" matches and "CloseStoreButton" does
    // not. Store items are told apart by name alone, and the window's other children keep their
    // state.
    if (child->gameObject().name().rfind("IAPButton_", 0) == 0) child->gameObject().SetActive(shown);
  }
}

// Sends the sparks out in a ring and notes the end time; LateUpdate hides the effect when it is
// reached.
void TutorialOverlay::PlayDiamondExplosion() {
  SetShown(O::diamondExplosion, true);
  explosionEnds_ = Time::timeAsDouble() + kExplosionSeconds;
  // An equal share of the full circle in radians: 8 sparks stand 0.785, or 45 degrees, apart. The
  // maximum avoids a division by zero when there are no sparks.
  const float step = 6.2831853f / static_cast<float>(std::max<std::size_t>(1, sparks_.size()));
  for (std::size_t k = 0; k < sparks_.size(); ++k) {
    RectTransform* spark = sparks_[k];
    // The effect may be replayed before it has ended, so old tweens are stopped before the spark
    // returns to the centre.
    Tweens::Kill(&spark->transform());
    spark->SetAnchoredPosition(Vector2(0, 0));
    spark->transform().SetLocalScale(Vector3(0.4f, 0.4f, 1));
    const float angle = step * static_cast<float>(k);
    // Distances repeat as 260, 320 and 380, which staggers neighbouring sparks instead of forming
    // one clean circle.
    const float reach = 260.0f + 60.0f * static_cast<float>(k % 3);
    // Movement takes 80 percent of the effect's time, so the sparks rest at their end points
    // before being hidden.
    Tweens::AnchorPos(*spark, Vector2(std::cos(angle) * reach, std::sin(angle) * reach), kExplosionSeconds * 0.8f)
        .SetEase(Ease::OutCubic);
    Tweens::Scale(spark->transform(), 1.2f, kExplosionSeconds * 0.8f).SetEase(Ease::OutBack);
  }
}

// Answers from the timer, so it stays true until the LateUpdate that passes the end time.
bool TutorialOverlay::DiamondExplosionPlaying() const { return explosionEnds_ >= 0.0; }

// Grows the card from nothing to full size. It does not activate the card, which has to be shown
// separately.
void TutorialOverlay::PopCard(float seconds) {
  GameObject* card = Object(O::tut5Image);
  if (!card) return;
  Tweens::Kill(&card->transform());
  // Set to zero after the kill, or a tween still running could overwrite the starting size.
  card->transform().SetLocalScale(Vector3(0, 0, 1));
  Tweens::Scale(card->transform(), 1.0f, seconds).SetEase(Ease::OutBack);
}

void TutorialOverlay::SetInstruction(TutorialObject panel, const char* textId) {
  const auto k = static_cast<std::size_t>(panel);
  if (k >= labels_.size() || !textId) return;
  // Stored even when the panel has no label, and before the lookup, so the language listener can
  // use it later. A null id returns above and leaves the old caption.
  texts_[k] = textId;
  if (Text* label = labels_[k]) {
    const Localization* texts = Localization::Instance();
    label->SetFont(InterfaceKit::OrdinaryFont());
    // Without a Localization the id itself is shown.
    label->SetText(texts ? texts->GetText(textId) : textId);
  }
}

const std::string& TutorialOverlay::InstructionText(TutorialObject panel) const {
  // Static, so the reference returned for a panel without a label stays valid after the call.
  static const std::string kNone;
  const auto k = static_cast<std::size_t>(panel);
  return k < labels_.size() && labels_[k] ? labels_[k]->text() : kNone;
}

// Finds the button the player is being pointed at by testing the shown parts in a fixed order,
// where the first match wins. The card comes first, then the holes, then the hands.
Button* TutorialOverlay::PointedControl() const {
  if (!registered_) return nullptr;
  if (IsShown(O::tutorial5)) return cardButton_;
  static const O kHoles[] = {O::holeAnimalIcon, O::holeUpgradeIcon, O::holeBankIcon, O::elementalLabHole,
                             O::elementalLabTabHole};
  for (O hole : kHoles) {
    if (IsShown(hole)) return holeButtons_[HoleSlot(hole)];
  }
  if (IsShown(O::bankShopHand)) return giftButton_;
  // Gives null when the control is missing or its object carries no Button.
  auto buttonOf = [](RectTransform* rect) -> Button* { return rect ? rect->gameObject().GetComponent<Button>() : nullptr; };
  if (IsShown(O::animalShopHand)) return buttonOf(ShopGoldButton(TutorialShop::Animal));
  if (IsShown(O::animalCBHand)) return buttonOf(ShopCloseButton(TutorialShop::Animal));
  if (IsShown(O::upgradeShopHand)) return buttonOf(ShopGoldButton(TutorialShop::Upgrade));
  if (IsShown(O::upgradeCBHand)) return buttonOf(ShopCloseButton(TutorialShop::Upgrade));
  // Tested before tut4Hand1, so the world's icon wins over the map button if both hands are shown.
  if (IsShown(O::tut4Hand2)) return buttonOf(WorldIcon());
  if (IsShown(O::tut4Hand1)) {
    const UIManager* ui = UIManager::Instance();
    return ui ? buttonOf(ui->mapIconButton) : nullptr;
  }
  return nullptr;
}

}  // namespace zoomix
