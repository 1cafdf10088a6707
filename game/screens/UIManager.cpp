/*
 * Runs the main screen: the currency counters, the message panel, the bottom bar with its shops,
 * and the folding map of zones and worlds. Awake builds the widgets; Start then waits for a filled
 * zone list and a player before it subscribes, fills the map and sets ready_, without which no
 * world or zone change is accepted. From there events drive it: the player and the floor update
 * counters and icons, and the bar's toggles open and close panels. A zone change rebinds the world
 * icons to currentWorldList by position and then takes the same path as a tap on a world, which
 * ends in WorldSwitcher. Listeners on the player, the floor and the texts leave their undo in
 * unlinks_ for OnDestroy; those on the shops hold a Handle to this object instead.
 */
#include "game/screens/UIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopupEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/localize/Localization.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalSpawner.h"
#include "game/audio/AudioManager.h"
#include "game/floor/SpawnTimerIcon.h"
#include "game/floor/WorldManager.h"
#include "game/floor/WorldSwitcher.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/InterfaceKit.h"
#include "game/screens/MapIcon.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpShopController.h"
#include "game/store/StorePanel.h"
#include "game/progress/TutorialManager.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerPrefsManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

// The shops take slots 0 to 4 by their ShopIcon value and the menu comes right after them. Loops
// over the shops stop below this number, so a new bar shop would have to move it.
constexpr std::size_t kMenuSlot = 5;
// White at about 59% opacity: the picture keeps its colours and only fades.
const Color kDeactivated(1, 1, 1, 150.0f / 255.0f);
const Color kAchievementOff(156.0f / 255.0f, 156.0f / 255.0f, 156.0f / 255.0f, 148.0f / 255.0f);

// Accepts null and calls SetActive only on a real change. It compares the part's own flag, so it
// also works for parts inside a folded, inactive list.
template <class T>
void SetShown(T* part, bool shown) {
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

}  // namespace

// ---- lifecycle ------------------------------------------------------------------------------

void UIManager::Awake() {
  // A second copy builds nothing and subscribes to nothing; OnDestroy makes the same distinction.
  if (!ClaimInstance()) return;
  BuildScreen();
  if (Localization* texts = Localization::Instance()) {
    const ListenerId id = texts->OnLanguageChanged.AddListener([this] { RefreshLabels(); });
    // The undo looks the singleton up again instead of keeping a pointer, because at shutdown it
    // may be destroyed before this screen.
    unlinks_.push_back([id] {
      if (Localization* t = Localization::Instance()) t->OnLanguageChanged.RemoveListener(id);
    });
  }
}

void UIManager::Start() {
  // Attached before the wait below, so messages can already be shown while the managers are still
  // loading.
  MessagePanel::Attach([this](const std::string& text) { TogglePopUpPanel(true, text); });
  StartCoroutine(WaitForManagers());
}

void UIManager::OnDestroy() {
  // A copy that never became the instance must not detach the message panel or run the cleanup of
  // the real one.
  if (Instance() != this) return;
  MessagePanel::Detach();
  for (const std::function<void()>& unlink : unlinks_) unlink();
  unlinks_.clear();
  OnShopPanelToggled.RemoveAllListeners();
  ReleaseInstance();
}

// Everything that reads the player or the zones is started from here, after the wait. The methods
// called below use both without checking for null, so they must not run earlier.
Routine UIManager::WaitForManagers() {
  co_await WaitUntil{[] {
    const ZoneManager* zones = ZoneManager::Instance();
    return zones && !zones->ZoneList().empty() && PlayerManager::Instance() != nullptr;
  }};
  ListenToPlayer();
  ListenToFloor();
  ListenToShops();
  const ZoneManager* zones = ZoneManager::Instance();
  for (WorldManager* zone : zones->ZoneList()) {
    // A zone without a timer still adds a null entry, so that the position in the list stays equal
    // to the zone's index.
    spawnTimerIconsList.push_back(zone && zone->animalSpawner ? zone->animalSpawner->timerIcon : nullptr);
  }
  // Taken before any icon is counted in. UpdateWorldIconList always adds to this base height;
  // reading the container again later would include the icons of the previous pass.
  worldContainerHeight = containerWorldIcon->sizeDelta().y;
  // Must be set before InitWorldIconList, which binds the icons to this list.
  if (const ZoneData* zone = zones->GetZoneData(ShownZoneIndex())) currentWorldList = zone->WorldDatas;
  // The map button stays hidden until world 1 is unlocked, since before that there is nowhere else
  // to go.
  EnableMapButton(PlayerManager::Instance()->CheckWorldUnlockStatus(1));
  if (Image* picture = mapIconButton->gameObject().GetComponent<Image>()) {
    if (SpritePtr icon = zones->GetZoneIconSprite(ShownZoneIndex())) picture->SetSprite(icon);
  }
  InitZoneIconList();
  InitWorldIconList();
  // Passing the same world twice stops its icon and starts it again, which leaves the current
  // world marked.
  AnimateMapIcon(zones->currentWorldIndex, zones->currentWorldIndex);
  // Set only when both icon lists exist, because ChangeWorld and ChangeZone work on them.
  ready_ = true;
  PlayZoneMusic(ShownZoneIndex());
  StartCoroutine(RefreshCoinPerSecond());
}

void UIManager::PlayZoneMusic(std::int32_t zoneIndex) {
  if (AudioManager* audio = AudioManager::Instance()) audio->TransitionToMusic(audio->GetZoneBGM(zoneIndex), 2.0f);
}

void UIManager::ListenToPlayer() {
  PlayerManager* player = PlayerManager::Instance();
  // The events report changes only, so the counters are given their starting values first.
  goldCounter_->SetValue(player->Gold(), true);
  diamondCounter_->SetValue(player->Diamond(), true);
  const ListenerId gold = player->OnGoldChanged.AddListener([this](float value) { goldCounter_->SetValue(value); });
  const ListenerId diamond =
      player->OnDiamondChanged.AddListener([this](float value) { diamondCounter_->SetValue(value); });
  // The id of the new world is not needed: the whole list is checked again and its container
  // resized.
  const ListenerId world = player->OnWorldUnlocked.AddListener([this](std::int32_t) { UpdateWorldIconList(); });
  unlinks_.push_back([gold, diamond, world] {
    if (PlayerManager* pm = PlayerManager::Instance()) {
      pm->OnGoldChanged.RemoveListener(gold);
      pm->OnDiamondChanged.RemoveListener(diamond);
      pm->OnWorldUnlocked.RemoveListener(world);
    }
  });
}

void UIManager::ListenToFloor() {
  if (WorldSwitcher* switcher = WorldSwitcher::Instance()) {
    const ListenerId map = switcher->OnEnableMapButton.AddListener([this](bool on) { EnableMapButton(on); });
    // The floor moves the view itself when a world opens: the map follows.
    const ListenerId shown = switcher->OnWorldShown.AddListener([this](std::int32_t worldIndex) {
      for (WorldIcon* icon : mapIconList) {
        // Only an icon whose state is wrong is touched. When the change came from a tap,
        // AnimateMapIcon has already moved the mark and this loop leaves it running undisturbed.
        if (icon->selected() && icon->worldIndex != worldIndex) icon->StopAnimation();
        if (icon->worldIndex == worldIndex && !icon->selected()) icon->StartAnimation();
      }
      UpdateWorldIconList();
    });
    unlinks_.push_back([map, shown] {
      if (WorldSwitcher* s = WorldSwitcher::Instance()) {
        s->OnEnableMapButton.RemoveListener(map);
        s->OnWorldShown.RemoveListener(shown);
      }
    });
  }
  if (ZoneManager* zones = ZoneManager::Instance()) {
    // A newly opened zone is shown by the same method as a tap on a zone icon and passes the same
    // checks.
    const ListenerId unlock = zones->OnUnlockZone.AddListener([this](std::int32_t zone) { ChangeZone(zone, true); });
    unlinks_.push_back([unlock] {
      if (ZoneManager* z = ZoneManager::Instance()) z->OnUnlockZone.RemoveListener(unlock);
    });
  }
}

// The rate is polled once a second rather than pushed by an event. The size tag draws the unit
// smaller than the number in front of it.
Routine UIManager::RefreshCoinPerSecond() {
  while (true) {
    PlayerManager* player = PlayerManager::Instance();
    const Localization* texts = Localization::Instance();
    if (player && goldPerSecond) {
      coinPerSecText_ = player->CalculateTotalGoldPerSec() + " <size=29>" + (texts ? texts->GetText("COIN_SECOND") : "") +
                        "</size>";
      goldPerSecond->SetFont(InterfaceKit::OrdinaryFont());
      goldPerSecond->SetText(coinPerSecText_);
    }
    co_await WaitForSeconds{1.0f};
  }
}

// Gives -1 when there is no ZoneManager.
std::int32_t UIManager::ShownZoneIndex() const {
  const ZoneManager* zones = ZoneManager::Instance();
  return zones ? zones->GetZoneIndexOfWorld(zones->currentWorldIndex) : -1;
}

// ---- message panel and notification marks ---------------------------------------------------

void UIManager::TogglePopUpPanel(bool toggle, const std::string& msg) {
  popUpMessage_ = msg;
  if (popUpText) {
    popUpText->SetFont(InterfaceKit::OrdinaryFont());
    popUpText->SetText(msg);
  }
  if (popUpPanel) popUpPanel->SetIsOn(toggle);
  if (toggle) {
    Log::Info("Message: " + msg);
    if (popUpBanner_ && popup_) popup_->EnablePopupEffect(popUpBanner_);
    // Every message gets a new number, and its timer carries that number along.
    StartCoroutine(HidePopUpLater(++popUpSerial_));
  }
}

Routine UIManager::HidePopUpLater(std::uint64_t serial) {
  // Example: message 1 comes at 0 s and message 2 at 1 s. The first timer wakes with 1 while
  // popUpSerial_ is 2 and does nothing; the second finds its own number and closes the panel at 1
  // + popUpSeconds.
  co_await WaitForSeconds{popUpSeconds};
  // A newer message keeps the panel up for its own time.
  if (serial == popUpSerial_ && popUpPanel) popUpPanel->SetIsOn(false);
}

bool UIManager::popUpShown() const { return popUpPanel && popUpPanel->isOn(); }

void UIManager::ToggleMenuIconNoti() {
  // Looks at each mark's own flag, so a mark counts even while the menu around it is closed.
  const bool any = std::any_of(menuChildrenNoti.begin(), menuChildrenNoti.end(),
                               [](Image* mark) { return mark && mark->gameObject().activeSelf(); });
  SetShown(menuIconNoti, any);
}

void UIManager::ToggleAdsIconNoti(bool isOn) {
  if (!adsIconNoti) return;
  // The mark never shows without its button: turning it on has an effect only while the ads button
  // is visible.
  SetShown(adsIconNoti, isOn && CheckIconStatus(ShopIcon::Ads));
}

Image* UIManager::ButtonOf(ShopIcon icon) const {
  switch (icon) {
    case ShopIcon::Animal: return animalShopButton;
    case ShopIcon::Upgrade: return upgradeShopButton;
    case ShopIcon::Lab: return elementalLabButton;
    case ShopIcon::Bank: return bankShopButton;
    case ShopIcon::Ads: return adButton;
    default: return nullptr;
  }
}

bool UIManager::CheckIconStatus(ShopIcon iconType) const {
  const Image* button = ButtonOf(iconType);
  // An icon with no button on this screen counts as shown.
  if (!button) return true;
  return button->gameObject().activeSelf();
}

// ---- buttons --------------------------------------------------------------------------------

void UIManager::ActivateButton(Image* image) {
  if (!image) return;
  image->SetColor(Color::white());
  // The Toggle is optional; a picture without one changes only its colour.
  if (Toggle* toggle = image->gameObject().GetComponent<Toggle>()) toggle->SetInteractable(true);
}

void UIManager::DeactivateButton(Image* image) {
  if (!image) return;
  image->SetColor(kDeactivated);
  // With its Toggle not interactable the button stays visible but no longer answers taps.
  if (Toggle* toggle = image->gameObject().GetComponent<Toggle>()) toggle->SetInteractable(false);
}

void UIManager::EnableAchivement() {
  if (AchivementImage) AchivementImage->SetColor(Color::white());
  if (AchivementStar) AchivementStar->SetColor(Color::white());
  if (AchivementButton) AchivementButton->SetInteractable(true);
}

void UIManager::DisableAchivement() {
  if (AchivementImage) AchivementImage->SetColor(kAchievementOff);
  if (AchivementStar) AchivementStar->SetColor(kAchievementOff);
  if (AchivementButton) AchivementButton->SetInteractable(false);
}

void UIManager::PlayButtonAudio() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("BUTTON");
}

// ---- bottom bar and its panels --------------------------------------------------------------

GameObject* UIManager::ShopPanel(ShopIcon icon) const {
  const auto slot = static_cast<std::size_t>(icon);
  return slot < kMenuSlot ? barPanels_[slot] : nullptr;
}

// Opening goes through the bar's toggle, so OnBarToggle does the same work as for a tap: sound,
// panel and OnShopPanelToggled.
void UIManager::OpenShop(ShopIcon icon) {
  const auto slot = static_cast<std::size_t>(icon);
  if (slot < kMenuSlot && barToggles_[slot]) barToggles_[slot]->SetIsOn(true);
}

void UIManager::OpenMenu() {
  if (barToggles_[kMenuSlot]) barToggles_[kMenuSlot]->SetIsOn(true);
}

void UIManager::CloseShops() {
  // Each toggle that goes off closes its own panel through OnBarToggle. The diamond store is not
  // closed this way, because its toggle does not stay on while the store is open.
  if (buttonsGroup) buttonsGroup->SetAllTogglesOff();
}

// Shops with a controller are asked directly; for the other slots an active panel counts as open.
// The menu is not a shop and is left out.
bool UIManager::AnyShopOpen() const {
  for (std::size_t slot = 0; slot < kMenuSlot; ++slot) {
    if (const AbstractShopController* shop = BarShop(slot); shop && shop->IsPanelOpen()) return true;
    if (barPanels_[slot] && barPanels_[slot]->activeInHierarchy()) return true;
  }
  return false;
}

// Null means that the slot has no controller: OnBarToggle then uses the diamond store or the plain
// panel in barPanels_.
AbstractShopController* UIManager::BarShop(std::size_t slot) {
  switch (static_cast<ShopIcon>(slot)) {
    case ShopIcon::Animal: return AnimalShopController::Instance();
    case ShopIcon::Upgrade: return PowerUpShopController::Instance();
    case ShopIcon::Lab: return DressManager::Instance();
    default: return nullptr;
  }
}

void UIManager::ListenToShops() {
  // A shop closed by its own button lets its bar button go.
  for (std::size_t slot = 0; slot < kMenuSlot; ++slot) {
    AbstractShopController* shop = BarShop(slot);
    if (!shop) continue;
    // No undo is stored for this listener. The Handle comes back empty once this screen is gone,
    // and the call then does nothing. If the bar itself closed the shop, its toggle is already off
    // and nothing is repeated.
    shop->OnPanelClosed.AddListener([self = Handle<UIManager>(this), slot] {
      UIManager* ui = self.Get();
      if (ui && ui->barToggles_[slot] && ui->barToggles_[slot]->isOn()) ui->barToggles_[slot]->SetIsOn(false);
    });
  }
}

// Three paths: the bank opens the store window, a slot with a controller hands over to its shop,
// and the rest show or hide a plain panel.
void UIManager::OnBarToggle(std::size_t slot, bool on) {
  if (static_cast<ShopIcon>(slot) == ShopIcon::Bank) {
    // The diamond store is a window of its own over everything; the bar button does not stay on.
    if (!on) return;
    PlayButtonAudio();
    StorePanel::OpenStore();
    // Switching the toggle off calls this method again with on = false, and the check at the top
    // of this branch ends that call. Listeners therefore hear of the store's opening here, but not
    // of its closing.
    if (Toggle* toggle = barToggles_[slot]) toggle->SetIsOn(false);
    OnShopPanelToggled.Invoke(static_cast<std::int32_t>(slot), true);
    return;
  }
  if (AbstractShopController* shop = BarShop(slot)) {
    PlayButtonAudio();
    if (Toggle* toggle = barToggles_[slot]) Tweens::Scale(toggle->transform(), on ? 1.15f : 1.0f, 0.15f);
    // A shop closed by its own button arrives here already closed. Comparing first keeps it from
    // being toggled a second time.
    if (shop->IsPanelOpen() != on) shop->TogglePanel(on);
    OnShopPanelToggled.Invoke(static_cast<std::int32_t>(slot), on);
    return;
  }
  // This also plays the button sound, which is why the path has no sound call of its own.
  ActivateFadedPanel();
  // The button of the open panel stands out of the bar.
  if (Toggle* toggle = barToggles_[slot]) Tweens::Scale(toggle->transform(), on ? 1.15f : 1.0f, 0.15f);
  GameObject* panel = barPanels_[slot];
  if (!panel) return;
  if (on) {
    panel->SetActive(true);
    if (popup_) popup_->EnablePopupEffect(panel);
  } else if (panel->activeSelf() && popup_) {
    // The panel must stay active while its closing effect runs, so it is switched off in the
    // callback. The Handle covers a panel destroyed in the meantime.
    Handle<GameObject> closing(panel);
    popup_->DisablePopupEffect(panel, [closing] {
      if (GameObject* p = closing.Get()) p->SetActive(false);
    });
  }
  OnShopPanelToggled.Invoke(static_cast<std::int32_t>(slot), on);
}

void UIManager::ActivateFadedPanel() {
  PlayButtonAudio();
  // The dimmed background follows the whole group: it is on while any toggle is on.
  const bool any = buttonsGroup && buttonsGroup->AnyTogglesOn();
  if (fadedPanel && fadedPanel->activeSelf() != any) fadedPanel->SetActive(any);
}

// ---- map ------------------------------------------------------------------------------------

void UIManager::EnableMapButton(bool status) { SetShown(mapIconButton, status); }

void UIManager::InitZoneIconList() {
  const ZoneManager* zones = ZoneManager::Instance();
  for (int i = 0; i < zones->GetNumberOfZone(); ++i) {
    ZoneIcon* icon = MakeZoneIcon(i);
    icon->SetPicture(zones->GetZoneIconSprite(i));
    // The index is captured by value, since an icon keeps its zone for good, unlike the world
    // icons below.
    icon->button->onClick().AddListener([this, i] { ChangeZone(i, false); });
    icon->gameObject().SetActive(false);
    zoneIconList.push_back(icon);
  }
  UpdateZoneIconList(ShownZoneIndex(), false);
  // Starts folded in the same way FoldList leaves it: the zone row shrinks across, the world
  // column in height.
  containerZoneIcon->transform().SetLocalScale(Vector3(0, 1, 1));
  containerZoneIcon->gameObject().SetActive(false);
}

void UIManager::InitWorldIconList() {
  // As many icons as the largest zone has worlds; a zone change rebinds them by position.
  const ZoneManager* zones = ZoneManager::Instance();
  // Sizing for the largest zone means a later zone change never has to create icons.
  std::size_t most = currentWorldList.size();
  for (const ZoneData& zone : zones->ZoneDatas()) most = std::max(most, zone.WorldDatas.size());
  for (std::size_t k = 0; k < most; ++k) {
    WorldIcon* icon = MakeWorldIcon(static_cast<std::int32_t>(k));
    WorldIcon* raw = icon;
    // The world is read from the icon at the moment of the tap. A captured number would be out of
    // date after ResetAndRebind.
    icon->button->onClick().AddListener([this, raw] { ChangeWorld(raw->worldIndex); });
    mapIconList.push_back(icon);
  }
  // Binding comes first: the update decides which icons to show from their worldIndex.
  ResetAndRebind();
  UpdateWorldIconList();
  containerWorldIcon->transform().SetLocalScale(Vector3(1, 0, 1));
  containerWorldIcon->gameObject().SetActive(false);
}

void UIManager::ResetAndRebind() {
  const ZoneManager* zones = ZoneManager::Instance();
  for (std::size_t k = 0; k < mapIconList.size(); ++k) {
    WorldIcon* icon = mapIconList[k];
    if (k >= currentWorldList.size()) {
      // Marks a spare icon, which DisableMapIconAsPlayerData then hides. With four icons and a
      // zone of three worlds, the fourth gets -1.
      icon->worldIndex = -1;
      continue;
    }
    icon->worldIndex = currentWorldList[k].id;
    if (zones) icon->SetPicture(zones->GetWorldIconSprite(currentWorldList[k].id));
  }
}

void UIManager::DisableMapIconAsPlayerData() {
  const PlayerManager* player = PlayerManager::Instance();
  for (WorldIcon* icon : mapIconList) {
    // The test for -1 comes before the player is asked, so no unlock status is looked up for a
    // spare icon.
    SetShown(icon, player && icon->worldIndex >= 0 && player->CheckWorldUnlockStatus(icon->worldIndex));
  }
}

void UIManager::UpdateWorldIconList() {
  DisableMapIconAsPlayerData();
  const auto shown = std::count_if(mapIconList.begin(), mapIconList.end(),
                                   [](WorldIcon* icon) { return icon->gameObject().activeSelf(); });
  // The height is always worked out from the base, never from the current size. With a base of 40
  // and icons of 100, three shown worlds give 340. Only the height changes.
  containerWorldIcon->SetSizeDelta(
      {containerWorldIcon->sizeDelta().x, worldContainerHeight + worldIconHeight_ * static_cast<float>(shown)});
}

void UIManager::UpdateZoneIconList(std::int32_t zoneIndex, bool /*unlock*/) {
  // The row holds the player's other opened zones; it is sized to them (a newly opened zone
  // makes it one icon wider).
  const PlayerManager* player = PlayerManager::Instance();
  // Only the number of opened zones is used, so the first ones in order count as opened. With
  // three opened and zone 1 on screen, icons 0 and 2 are shown and the row is 20 plus two icon
  // widths wide.
  const std::size_t opened = player ? player->Player().PlayerZones.size() : 0;
  int shown = 0;
  for (std::size_t k = 0; k < zoneIconList.size(); ++k) {
    const bool show = opened > 1 && k < opened && zoneIconList[k]->zoneIndex != zoneIndex;
    SetShown(zoneIconList[k], show);
    shown += show ? 1 : 0;
  }
  containerZoneIcon->SetSizeDelta({20.0f + zoneIconWidth_ * static_cast<float>(shown), containerZoneIcon->sizeDelta().y});
}

// Stopping is done in a loop of its own before starting, so that the icon ends up running when
// both numbers are the same.
void UIManager::AnimateMapIcon(std::int32_t current, std::int32_t next) {
  for (WorldIcon* icon : mapIconList) {
    if (icon->worldIndex == current) icon->StopAnimation();
  }
  for (WorldIcon* icon : mapIconList) {
    if (icon->worldIndex == next) icon->StartAnimation();
  }
}

// Folding starts at once, unfolding after 0.2 seconds. open is flipped straight away in both
// cases, so it says what was asked for, not what is visible yet, and the tutorial receives the new
// state.
void UIManager::WorldIconButtonAction() {
  PlayButtonAudio();
  if (open) {
    FoldLists();
  } else {
    StartCoroutine(UnfoldAfter(0.2f));
  }
  open = !open;
  if (TutorialManager* tutorial = TutorialManager::Instance()) tutorial->HandleTouchMapIcon(open);
}

void UIManager::FoldList(RectTransform* list, bool across) {
  if (!list) return;
  // Ends a running scale so that two tweens do not pull the same list in opposite directions.
  Tweens::Kill(&list->transform());
  Handle<GameObject> object(&list->gameObject());
  const Vector3 folded = across ? Vector3(0, 1, 1) : Vector3(1, 0, 1);
  // The list is switched off only once it is fully folded, through a Handle in case it is
  // destroyed before then.
  Tweens::Scale(list->transform(), folded, animTimer).OnComplete([object] {
    if (GameObject* o = object.Get()) o->SetActive(false);
  });
}

void UIManager::UnfoldList(RectTransform* list) {
  if (!list) return;
  // A fold still in progress must be stopped here, or its completion would hide the list that has
  // just been opened.
  Tweens::Kill(&list->transform());
  list->gameObject().SetActive(true);
  Tweens::Scale(list->transform(), Vector3(1, 1, 1), animTimer);
}

void UIManager::FoldLists() {
  FoldList(containerZoneIcon, true);
  FoldList(containerWorldIcon, false);
}

void UIManager::OpenZoneIconList() {
  // A player with a single zone has no other zone to go to: the row stays away.
  const bool any = std::any_of(zoneIconList.begin(), zoneIconList.end(),
                               [](ZoneIcon* icon) { return icon->gameObject().activeSelf(); });
  // Relies on the flags set by UpdateZoneIconList, so that must have run for the current zone.
  if (any) UnfoldList(containerZoneIcon);
}

void UIManager::OpenMapIconList() { UnfoldList(containerWorldIcon); }

Routine UIManager::UnfoldAfter(float seconds) {
  co_await WaitForSeconds{seconds};
  OpenZoneIconList();
  OpenMapIconList();
}

void UIManager::ChangeWorld(std::int32_t worldIndex) {
  WorldSwitcher* switcher = WorldSwitcher::Instance();
  // Ignored until the map is built and while the floor is still moving to another world.
  if (!ready_ || (switcher && switcher->Transitioning())) return;
  PlayButtonAudio();
  UpdateWorldIconList();
  const ZoneManager* zones = ZoneManager::Instance();
  const std::int32_t from = zones ? zones->currentWorldIndex : -1;
  AnimateMapIcon(from, worldIndex);
  TutorialManager* tutorial = TutorialManager::Instance();
  // Lesson 4 ends when the player really moves to the world it asks for; choosing the world
  // already on screen does not count. A zone change can end it too, since it also comes through
  // here.
  if (tutorial && PlayerPrefsManager::TUTORIAL_PART4_SUB() == 1 && from != worldIndex &&
      worldIndex == tutorial->tut4WorldID) {
    tutorial->EndTutorial4();
  }
  // The switcher keeps the transition flag: cleared at once for the world on screen, else when its
  // zoom ends.
  if (switcher) switcher->ChangeWorld(worldIndex);
}

void UIManager::ChangeZone(std::int32_t zoneIndex, bool unlock) {
  const WorldSwitcher* switcher = WorldSwitcher::Instance();
  const ZoneManager* zones = ZoneManager::Instance();
  // The same conditions as in ChangeWorld, tested before anything is altered. Otherwise the icons
  // could be rebound to a new zone while the change of world itself is refused.
  if (!ready_ || !zones || (switcher && switcher->Transitioning())) return;
  const ZoneData* zone = zones->GetZoneData(zoneIndex);
  // A zone without worlds is refused, because the first world of the list is opened below.
  if (!zone || zone->WorldDatas.empty()) return;
  if (Image* picture = mapIconButton->gameObject().GetComponent<Image>()) {
    if (SpritePtr icon = zones->GetZoneIconSprite(zoneIndex)) picture->SetSprite(icon);
  }
  // All icons are stopped before they are rebound. Afterwards the old world's id may be on no
  // icon, and AnimateMapIcon could not find the one to stop.
  for (WorldIcon* icon : mapIconList) icon->StopAnimation();
  currentWorldList = zone->WorldDatas;
  FoldLists();
  UpdateZoneIconList(zoneIndex, unlock);
  ResetAndRebind();
  // Opens the zone's first world. currentWorldList and the icons must already belong to the new
  // zone, so that the right icon gets the mark.
  ChangeWorld(currentWorldList.front().id);
  PlayZoneMusic(zoneIndex);
  // The lists come back only on an open map; a closed one stays closed.
  if (open) StartCoroutine(UnfoldAfter(0.2f));
}

void UIManager::EnableSpawnTimerIcon(std::int32_t zoneIndex) {
  // The switcher does this when there is one. The loop below is the fallback: it turns on the
  // timer at the zone's position and turns off the others, skipping zones without a timer.
  if (WorldSwitcher* switcher = WorldSwitcher::Instance()) {
    switcher->EnableSpawnTimerIcon(zoneIndex);
    return;
  }
  for (std::size_t z = 0; z < spawnTimerIconsList.size(); ++z) {
    if (spawnTimerIconsList[z]) spawnTimerIconsList[z]->ChangeTimerDisplayStatus(static_cast<std::int32_t>(z) == zoneIndex);
  }
}

// ---- what the screen shows ------------------------------------------------------------------

const std::string& UIManager::GoldText() const { return goldCounter_->text(); }

const std::string& UIManager::DiamondText() const { return diamondCounter_->text(); }

// Stays empty until RefreshCoinPerSecond has made its first pass, and is then up to a second old.
const std::string& UIManager::CoinPerSecText() const { return coinPerSecText_; }

}  // namespace zoomix
