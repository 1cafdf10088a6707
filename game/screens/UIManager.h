// UIManager: the main screen of the gameplay scene, reached through Instance(). It draws, over the
// zoo floor, the gold and diamond counters (counting towards each new balance), the coins-per-
// second label (refreshed every second), the map (a button that unfolds a column of the shown
// zone's world icons and a row of the other opened zones' icons), the lucky-wheel and achievements
// buttons, the bottom bar (animal shop, upgrade shop, dressing room, diamond store, videos, menu)
// whose toggles open their panels over a dimmed floor, the one-line message panel and the
// notification dots. Other parts change it through the operations below; which buttons are shown
// and usable is the tutorial's decision, carried out here.
//
// The shop panels are empty frames named after their shops until the shops fill them:
// ShopPanel(icon) is the object to put a shop's content and controller on; its toggle shows it
// with the pop effect and hides it again.
#pragma once
#include <array>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/catalog/ZoneData.h"
#include "game/shops/ShopIcon.h"

namespace zoomix {

class AbstractShopController;

class Button;
class CurrencyCounter;
class GameObject;
class Image;
class PopupEffect;
class RectTransform;
class SpawnTimerIcon;
class Text;
class Toggle;
class ToggleGroup;
class WorldIcon;
class ZoneIcon;

class UIManager : public Component, public Singleton<UIManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // ---- scene objects (built in Awake) ----
  GameObject* diamondCounter = nullptr;
  Image* luckySpinButton = nullptr;
  GameObject* spinNotiMark = nullptr;
  Image* adButton = nullptr;
  Image* animalShopButton = nullptr;
  Image* upgradeShopButton = nullptr;
  Image* elementalLabButton = nullptr;
  Image* bankShopButton = nullptr;
  Image* menuButton = nullptr;
  RectTransform* containerWorldIcon = nullptr;
  RectTransform* containerZoneIcon = nullptr;
  RectTransform* mapIconButton = nullptr;
  Image* AchivementImage = nullptr;
  Image* AchivementStar = nullptr;  // the trophy's star, dimmed with its button
  Button* AchivementButton = nullptr;
  float animTimer = 0.25f;  // seconds of the map lists' unfold and fold
  Text* diamondText = nullptr;
  Text* goldText = nullptr;
  Text* goldPerSecond = nullptr;
  std::vector<SpawnTimerIcon*> spawnTimerIconsList;
  GameObject* fadedPanel = nullptr;
  ToggleGroup* buttonsGroup = nullptr;
  Toggle* popUpPanel = nullptr;
  Text* popUpText = nullptr;
  std::vector<Image*> menuChildrenNoti;
  Image* menuIconNoti = nullptr;
  Image* adsIconNoti = nullptr;
  RectTransform* rectTransform = nullptr;  // the main canvas
  // Seconds the message panel stays up before it folds away by itself.
  float popUpSeconds = 2.5f;

  // ---- run-time state ----
  float worldContainerHeight = 0.0f;
  bool open = false;  // the map is unfolded
  std::vector<WorldIcon*> mapIconList;
  std::vector<ZoneIcon*> zoneIconList;
  std::vector<WorldData> currentWorldList;

  // ---- operations other parts call ----
  void TogglePopUpPanel(bool toggle, const std::string& msg);
  void ToggleMenuIconNoti();
  void ToggleAdsIconNoti(bool isOn);
  bool CheckIconStatus(ShopIcon iconType) const;
  void ActivateButton(Image* image);
  void DeactivateButton(Image* image);
  void EnableAchivement();
  void DisableAchivement();
  void EnableMapButton(bool status);
  void ChangeWorld(std::int32_t worldIndex);
  void ChangeZone(std::int32_t zoneIndex, bool unlock);
  void EnableSpawnTimerIcon(std::int32_t zoneIndex);
  void PlayButtonAudio();

  // ---- bound to the screen's controls ----
  void WorldIconButtonAction();
  void ActivateFadedPanel();
  void OpenZoneIconList();
  void OpenMapIconList();
  void DisableMapIconAsPlayerData();
  void EnableAnimalShopButton() { ActivateButton(animalShopButton); }
  void DisableAnimalShopButton() { DeactivateButton(animalShopButton); }
  void EnableUpgradeShopButton() { ActivateButton(upgradeShopButton); }
  void DisableUpgradeShopButton() { DeactivateButton(upgradeShopButton); }
  void EnableBankButton() { ActivateButton(bankShopButton); }
  void DisableBankButton() { DeactivateButton(bankShopButton); }
  void EnableElementalLabButton() { ActivateButton(elementalLabButton); }
  void DisableElementalLabButton() { DeactivateButton(elementalLabButton); }
  void EnableAdsButton() { ActivateButton(adButton); }
  void DisableAdsButton() { DeactivateButton(adButton); }
  void EnableMenuButton() { ActivateButton(menuButton); }
  void DisableMenuButton() { DeactivateButton(menuButton); }

  // ---- shop panels ----
  // The panel a bottom-bar button opens (Animal, Upgrade, Lab, Bank, Ads; Menu below); nullptr for
  // the other icons.
  GameObject* ShopPanel(ShopIcon icon) const;
  GameObject* menuPanel() const { return menuPanel_; }
  // Switches that button's toggle on (its panel pops open) or every toggle off (panels close).
  void OpenShop(ShopIcon icon);
  void OpenMenu();
  void CloseShops();
  // Whether a bottom-bar window is open: a shop's own panel (animals, power-ups, dressing room) or
  // a panel shown by its toggle.
  bool AnyShopOpen() const;
  // Raised when a bottom-bar panel opened (true) or closed (false); the menu is ShopIcon::Ads + 1.
  Event<std::int32_t, bool> OnShopPanelToggled;

  // ---- what the screen shows (tests, tutorials) ----
  const std::string& GoldText() const;
  const std::string& DiamondText() const;
  const std::string& CoinPerSecText() const;
  bool popUpShown() const;
  const std::string& popUpMessage() const { return popUpMessage_; }
  CurrencyCounter* goldCounter() const { return goldCounter_; }
  CurrencyCounter* diamondCounterText() const { return diamondCounter_; }
  // The screen has bound itself to the zones and the player (its start wait is over).
  bool ready() const { return ready_; }

 private:
  // Cross-fades to the music of the zone now on screen.
  void PlayZoneMusic(std::int32_t zoneIndex);
  // Layout (UIManagerLayout.cpp).
  void BuildScreen();
  void BuildTopBar(RectTransform& root);
  void BuildMap(RectTransform& root);
  void BuildSideButtons(RectTransform& root);
  void BuildBottomBar(RectTransform& root);
  void BuildShopPanels(RectTransform& root);
  void BuildMessagePanel(RectTransform& root);
  Image* BarButton(RectTransform& bar, int slot, const char* picture, const char* textId, Color fallback);
  GameObject* PanelFrame(RectTransform& root, const std::string& name, const char* titleId);
  WorldIcon* MakeWorldIcon(std::int32_t position);
  ZoneIcon* MakeZoneIcon(std::int32_t zoneIndex);

  // Behaviour.
  Routine WaitForManagers();
  // The shop a bar slot opens (animal shop, upgrade shop, dressing room), none for the others:
  // the shops draw their own panels, the bar opens and closes them.
  static AbstractShopController* BarShop(std::size_t slot);
  void ListenToShops();
  Routine RefreshCoinPerSecond();
  Routine HidePopUpLater(std::uint64_t serial);
  Routine UnfoldAfter(float seconds);
  void ListenToPlayer();
  void ListenToFloor();
  void InitZoneIconList();
  void InitWorldIconList();
  void UpdateWorldIconList();
  void UpdateZoneIconList(std::int32_t zoneIndex, bool unlock);
  void ResetAndRebind();
  void AnimateMapIcon(std::int32_t current, std::int32_t next);
  void FoldLists();
  void FoldList(RectTransform* list, bool across);
  void UnfoldList(RectTransform* list);
  void OnBarToggle(std::size_t slot, bool on);
  void RefreshLabels();
  Image* ButtonOf(ShopIcon icon) const;
  std::int32_t ShownZoneIndex() const;

  CurrencyCounter* goldCounter_ = nullptr;
  CurrencyCounter* diamondCounter_ = nullptr;
  PopupEffect* popup_ = nullptr;
  GameObject* menuPanel_ = nullptr;
  GameObject* popUpBanner_ = nullptr;
  std::array<GameObject*, 6> barPanels_{};  // Animal, Upgrade, Lab, Bank, Ads, Menu
  std::array<Toggle*, 6> barToggles_{};
  std::vector<std::pair<Text*, std::string>> localized_;  // labels and their text ids
  std::string popUpMessage_;
  std::string coinPerSecText_;
  std::uint64_t popUpSerial_ = 0;
  float worldIconHeight_ = 150.0f;
  float zoneIconWidth_ = 150.0f;
  bool ready_ = false;
  // Removes the listeners this screen added to longer-lived managers (each checks its manager).
  std::vector<std::function<void()>> unlinks_;
};

}  // namespace zoomix
