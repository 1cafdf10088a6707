// The main screen in the booted game on the real content: counters counting to the balances, the
// coins-per-second label, the map's world and zone icons and the switches they start (refused while
// one runs), the message panel, the bottom bar's panels and the buttons' two switches.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/SpawnTimerIcon.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/WorldManager.h"
#include "game/screens/CurrencyCounter.h"
#include "game/screens/MapIcon.h"
#include "game/state/MessagePanel.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpShopController.h"
#include "game/store/StorePanel.h"
#include "tests/game/screens/ScreensTestSupport.h"

namespace zoomix::test {
namespace {

class MainScreenTest : public ScreensTest {
 protected:
  void SetUp() override { Boot(); }
  static WorldIcon* IconOfWorld(std::int32_t worldIndex) {
    for (WorldIcon* icon : ui().mapIconList) {
      if (icon->worldIndex == worldIndex) return icon;
    }
    return nullptr;
  }
  static void OpenWorld(std::int32_t worldIndex) {
    zones().GetWorldManager(worldIndex)->UnlockWorld(worldIndex);
  }
};

TEST_F(MainScreenTest, CountersCountUpToEveryNewBalance) {
  EXPECT_EQ(ui().GoldText(), "250");
  EXPECT_EQ(ui().DiamondText(), "0");
  pm().SetGold(5000.0f);
  game().Step(0.1f);
  // On the way: neither the old balance nor the new one.
  const float midway = ui().goldCounter()->shown();
  EXPECT_GT(midway, 250.0f);
  EXPECT_LT(midway, 5000.0f);
  game().Step(1.0f);
  EXPECT_EQ(ui().GoldText(), "5.00K");
  EXPECT_EQ(ui().goldText->text(), "5.00K");

  // Spending counts down the same way; a refund (no earning) moves the counter too.
  pm().SetDiamond(12.0f);
  pm().SetGold(100.0f);
  game().Step(1.0f);
  EXPECT_EQ(ui().GoldText(), "100");
  EXPECT_EQ(ui().DiamondText(), "12");
}

TEST_F(MainScreenTest, CoinsPerSecondLabelFollowsTheZooEverySecond) {
  game().Step(1.1f);
  EXPECT_EQ(ui().CoinPerSecText(), "0 <size=29>Coins/sec</size>");
  pm().UpdateAccountAnimalData(1, 1, 40);
  const std::string expected = pm().CalculateTotalGoldPerSec() + " <size=29>Coins/sec</size>";
  ASSERT_NE(expected.substr(0, 2), "0 ");
  game().Step(1.0f);
  EXPECT_EQ(ui().CoinPerSecText(), expected);
  EXPECT_EQ(ui().goldPerSecond->text(), expected);
}

TEST_F(MainScreenTest, MapButtonShowsOnceTheSecondWorldOpensAndItsIconSwitchesTheView) {
  EXPECT_FALSE(ui().mapIconButton->gameObject().activeSelf());
  ASSERT_NE(IconOfWorld(0), nullptr);
  EXPECT_TRUE(IconOfWorld(0)->selected());
  EXPECT_FALSE(IconOfWorld(1)->gameObject().activeSelf());
  // As many icons as the largest zone has worlds.
  std::size_t most = 0;
  for (const ZoneData& zone : zones().ZoneDatas()) most = std::max(most, zone.WorldDatas.size());
  EXPECT_EQ(ui().mapIconList.size(), most);

  OpenWorld(1);  // the floor opens it and moves the view there itself
  EXPECT_TRUE(ui().mapIconButton->gameObject().activeSelf());
  EXPECT_TRUE(IconOfWorld(1)->gameObject().activeSelf());
  WaitForSwitch();
  EXPECT_EQ(zones().currentWorldIndex, 1);
  EXPECT_TRUE(IconOfWorld(1)->selected());
  EXPECT_FALSE(IconOfWorld(0)->selected());

  // The map unfolds after 0.2 s and folds again.
  EXPECT_TRUE(Tap("MapButton"));
  game().Step(0.2f + ui().animTimer + 0.1f);
  EXPECT_TRUE(ui().open);
  EXPECT_TRUE(ui().containerWorldIcon->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(ui().containerWorldIcon->transform().localScale().y, 1.0f);
  EXPECT_FALSE(ui().containerZoneIcon->gameObject().activeInHierarchy() &&
               ui().zoneIconList[0]->gameObject().activeSelf());  // a single zone shows no zone icons

  EXPECT_TRUE(Tap("WorldIcons/WorldIcon0"));
  EXPECT_TRUE(switcher().Transitioning());
  WaitForSwitch();
  EXPECT_EQ(zones().currentWorldIndex, 0);
  EXPECT_TRUE(IconOfWorld(0)->selected());

  EXPECT_TRUE(Tap("MapButton"));
  game().Step(ui().animTimer + 0.1f);
  EXPECT_FALSE(ui().open);
  EXPECT_FALSE(ui().containerWorldIcon->gameObject().activeSelf());
}

TEST_F(MainScreenTest, WorldSwitchIsRefusedWhileOneRunsAndTheShownWorldClearsTheFlagAtOnce) {
  OpenWorld(1);
  WaitForSwitch();
  ui().ChangeWorld(0);
  ASSERT_TRUE(switcher().Transitioning());
  EXPECT_TRUE(IconOfWorld(0)->selected());
  ui().ChangeWorld(1);  // during the switch: nothing, not even the selection
  EXPECT_TRUE(IconOfWorld(0)->selected());
  EXPECT_FALSE(IconOfWorld(1)->selected());
  WaitForSwitch();
  EXPECT_EQ(zones().currentWorldIndex, 0);

  ui().ChangeWorld(0);  // the world on screen
  EXPECT_FALSE(switcher().Transitioning());
  EXPECT_EQ(zones().currentWorldIndex, 0);
  EXPECT_TRUE(IconOfWorld(0)->selected());
}

TEST_F(MainScreenTest, ANewZoneRebindsTheWorldIconsAndZoneChangesWaitForTheSwitch) {
  const std::int32_t firstOfZone1 = zones().ZoneDatas()[1].WorldDatas.front().id;
  zones().UnlockNewZone(1, firstOfZone1);  // the main screen moves to the new zone
  EXPECT_TRUE(switcher().Transitioning());
  EXPECT_EQ(ui().mapIconList[0]->worldIndex, firstOfZone1);
  EXPECT_TRUE(ui().zoneIconList[0]->gameObject().activeSelf());   // back to zone 0
  EXPECT_FALSE(ui().zoneIconList[1]->gameObject().activeSelf());  // the zone on show
  EXPECT_FALSE(ui().zoneIconList[2]->gameObject().activeSelf());  // not opened
  ui().ChangeZone(0, false);  // refused during the switch
  WaitForSwitch();
  EXPECT_EQ(zones().currentWorldIndex, firstOfZone1);
  EXPECT_TRUE(IconOfWorld(firstOfZone1)->selected());

  ui().ChangeZone(0, false);
  EXPECT_EQ(ui().mapIconList[0]->worldIndex, 0);
  WaitForSwitch();
  EXPECT_EQ(zones().currentWorldIndex, 0);
  EXPECT_FALSE(ui().zoneIconList[0]->gameObject().activeSelf());
  EXPECT_TRUE(ui().zoneIconList[1]->gameObject().activeSelf());
}

TEST_F(MainScreenTest, MessagePanelShowsWhatAnyoneSendsAndFoldsAwayByItself) {
  EXPECT_FALSE(ui().popUpShown());
  MessagePanel::Show("The next world is full!");
  EXPECT_TRUE(ui().popUpShown());
  EXPECT_EQ(ui().popUpMessage(), "The next world is full!");
  EXPECT_EQ(ui().popUpText->text(), "The next world is full!");
  game().Step(ui().popUpSeconds * 0.6f);
  ui().TogglePopUpPanel(true, "Second");  // a newer message gets its own time
  game().Step(ui().popUpSeconds * 0.6f);
  EXPECT_TRUE(ui().popUpShown());
  game().Step(ui().popUpSeconds * 0.5f);
  EXPECT_FALSE(ui().popUpShown());
  ui().TogglePopUpPanel(true, "x");
  ui().TogglePopUpPanel(false, "");
  EXPECT_FALSE(ui().popUpShown());
}

TEST_F(MainScreenTest, BottomBarOpensOnePanelAtATimeOverTheDimmedFloor) {
  OwnWheelAndDressingRoomAnimals();
  const ShopIcon icons[] = {ShopIcon::Animal, ShopIcon::Upgrade, ShopIcon::Lab, ShopIcon::Bank, ShopIcon::Ads};
  const char* names[] = {"AnimalShop", "PowerUpShop", "DressingRoom", "DiamondStore", "WatchAdsPopUp"};
  for (std::size_t i = 0; i < std::size(icons); ++i) {
    ASSERT_NE(ui().ShopPanel(icons[i]), nullptr);
    EXPECT_EQ(ui().ShopPanel(icons[i])->name(), names[i]);
  }
  EXPECT_EQ(ui().ShopPanel(ShopIcon::LuckySpin), nullptr);
  EXPECT_FALSE(ui().fadedPanel->activeSelf());

  // The three shops draw their own panels: the bar opens one at a time.
  ui().OpenShop(ShopIcon::Animal);
  EXPECT_TRUE(AnimalShopController::Instance()->IsPanelOpen());
  ui().OpenShop(ShopIcon::Upgrade);  // the group switches the first one off
  game().Step(1.0f);
  EXPECT_FALSE(AnimalShopController::Instance()->IsPanelOpen());
  EXPECT_TRUE(PowerUpShopController::Instance()->IsPanelOpen());
  PowerUpShopController::Instance()->TogglePanel(false);  // the shop's own close button
  game().Step(1.0f);
  // Its bar button let go, so the button opens it again.
  ui().OpenShop(ShopIcon::Upgrade);
  EXPECT_TRUE(PowerUpShopController::Instance()->IsPanelOpen());
  ui().OpenShop(ShopIcon::Lab);
  EXPECT_TRUE(DressManager::Instance()->IsPanelOpen());
  EXPECT_TRUE(ui().AnyShopOpen());  // a shop's own panel counts as an open window
  ui().CloseShops();
  game().Step(1.0f);
  EXPECT_FALSE(DressManager::Instance()->IsPanelOpen());
  EXPECT_FALSE(ui().AnyShopOpen());

  // The other panels pop over the dimmed floor, and a tap beside one closes it.
  ui().OpenShop(ShopIcon::Ads);
  EXPECT_TRUE(ui().fadedPanel->activeSelf());
  EXPECT_TRUE(ui().ShopPanel(ShopIcon::Ads)->activeSelf());
  EXPECT_TRUE(ui().AnyShopOpen());
  EXPECT_TRUE(Tap("FadedPanel"));
  EXPECT_FALSE(ui().fadedPanel->activeSelf());
  game().Step(1.0f);
  EXPECT_FALSE(ui().ShopPanel(ShopIcon::Ads)->activeSelf());

  // The diamond counter's "+" opens the diamond store's window.
  EXPECT_TRUE(Tap("DiamondCounter/DiamondCounterPlus"));
  ASSERT_NE(StorePanel::Instance(), nullptr);
  EXPECT_TRUE(StorePanel::Instance()->isOpen());
  StorePanel::Instance()->Close();
  ui().OpenMenu();
  EXPECT_TRUE(ui().menuPanel()->activeSelf());
  // The achievements entry and the side buttons have no panel yet: tapping them changes nothing.
  EXPECT_TRUE(Tap("Menu/ACHIEVEMENTS"));
  EXPECT_TRUE(Tap("LuckySpinButton"));
  EXPECT_TRUE(Tap("AchivementButton"));
}

TEST_F(MainScreenTest, ButtonsAreShownOrHiddenAndUsableOrGreyedApart) {
  Toggle* animal = ui().animalShopButton->gameObject().GetComponent<Toggle>();
  ui().DisableAnimalShopButton();
  EXPECT_FALSE(animal->IsInteractable());
  EXPECT_NEAR(ui().animalShopButton->color().a, 150.0f / 255.0f, 1e-6);
  EXPECT_TRUE(ui().CheckIconStatus(ShopIcon::Animal));  // still shown
  ui().EnableAnimalShopButton();
  EXPECT_TRUE(animal->IsInteractable());
  EXPECT_EQ(ui().animalShopButton->color(), Color::white());

  ui().DisableAchivement();
  EXPECT_FALSE(ui().AchivementButton->IsInteractable());
  EXPECT_FALSE(Tap("AchivementButton"));
  ui().EnableAchivement();
  EXPECT_TRUE(ui().AchivementButton->IsInteractable());

  // Shown or hidden is the picture's own switch.
  EXPECT_TRUE(ui().CheckIconStatus(ShopIcon::LuckySpin));
  EXPECT_TRUE(ui().CheckIconStatus(ShopIcon::DiamondCounterPlus));
  ui().adButton->gameObject().SetActive(false);
  EXPECT_FALSE(ui().CheckIconStatus(ShopIcon::Ads));
  ui().ToggleAdsIconNoti(true);
  EXPECT_FALSE(ui().adsIconNoti->gameObject().activeSelf());
  ui().adButton->gameObject().SetActive(true);
  ui().ToggleAdsIconNoti(true);
  EXPECT_TRUE(ui().adsIconNoti->gameObject().activeSelf());
  ui().ToggleAdsIconNoti(false);
  EXPECT_FALSE(ui().adsIconNoti->gameObject().activeSelf());

  // The menu dot shows exactly while one of the menu's marks does.
  ui().ToggleMenuIconNoti();
  EXPECT_FALSE(ui().menuIconNoti->gameObject().activeSelf());
  ui().menuChildrenNoti[1]->gameObject().SetActive(true);
  ui().ToggleMenuIconNoti();
  EXPECT_TRUE(ui().menuIconNoti->gameObject().activeSelf());
}

TEST_F(MainScreenTest, WorldIconWearsTheFullBadgeWhileItsWorldIsFull) {
  WorldIcon* icon = IconOfWorld(0);
  ui().WorldIconButtonAction();  // the icons look at their worlds while the map is open
  game().Step(0.5f);
  EXPECT_FALSE(icon->full->activeSelf());
  AnimalSpawner* spawner = zones().ZoneList()[0]->animalSpawner;
  const AnimalData& rabbit = *AnimalManager::Instance()->GetAnimalData(1, 1);
  for (int i = 0; i < zones().populationLimit; ++i) {
    spawner->SpawnAnimal(rabbit, Vector3(0.2f * static_cast<float>(i) - 1.5f, -2.0f, 0), false, true, false, false);
  }
  game().Step(0.1f);
  EXPECT_TRUE(icon->full->activeSelf());
  EXPECT_FALSE(IconOfWorld(1)->full->activeSelf());
  // The badge follows a higher limit, and an animal leaving the world.
  SpawnManager& spawns = *SpawnManager::Instance();
  const std::int32_t limit = zones().populationLimit;
  zones().populationLimit = spawns.CountPopulation(0) + 1;
  game().Step(0.1f);
  EXPECT_FALSE(icon->full->activeSelf());
  zones().populationLimit = spawns.CountPopulation(0);
  game().Step(0.1f);
  EXPECT_TRUE(icon->full->activeSelf());
  spawns.BackToPool(spawns.GetAnimalByData(rabbit).front()->gameObject());
  game().Step(0.1f);
  EXPECT_FALSE(icon->full->activeSelf());
  zones().populationLimit = limit;
}

TEST_F(MainScreenTest, SpawnTimerIconOfTheZoneShownOnly) {
  ASSERT_EQ(ui().spawnTimerIconsList.size(), zones().ZoneList().size());
  ui().EnableSpawnTimerIcon(1);
  EXPECT_FALSE(ui().spawnTimerIconsList[0]->display->activeSelf());
  EXPECT_TRUE(ui().spawnTimerIconsList[1]->display->activeSelf());
  ui().EnableSpawnTimerIcon(0);
  EXPECT_TRUE(ui().spawnTimerIconsList[0]->display->activeSelf());
  EXPECT_FALSE(ui().spawnTimerIconsList[1]->display->activeSelf());
}

}  // namespace
}  // namespace zoomix::test
