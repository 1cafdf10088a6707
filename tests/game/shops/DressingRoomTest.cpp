// The dressing room in the booted game on the real content: closed (with its message) until the
// first species' adult; then the carousel centres that species, its worn element's tab is on, and
// a dress bought for another element is owned, worn and raises the species' production by the
// dressing percentage of two elements (the bonus text catching up at the next display); an owned
// dress is equipped again from its cell; a locked species lists nothing.
#include <string>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"

#include "game/shops/DressAnimalListCell.h"
#include "game/shops/DressItem.h"
#include "game/shops/DressManager.h"
#include "game/shops/NavigationBarController.h"
#include "game/state/MessagePanel.h"
#include "tests/game/shops/ShopTestSupport.h"

namespace zoomix::test {
namespace {

constexpr std::int32_t kRabbitFire = 2010;
constexpr std::int32_t kRabbitThunder = 2011;  // the rabbit's own element

class DressingRoomTest : public ShopTest {
 protected:
  static DressManager& room() { return *DressManager::Instance(); }
  static DressItem* Listed() {
    return room().rows().empty() ? nullptr : dynamic_cast<DressItem*>(room().rows().front().item);
  }
};

TEST_F(DressingRoomTest, ClosedUntilTheFirstSpeciesAdultWithItsMessage) {
  Boot();
  Open(room());
  EXPECT_EQ(MessagePanel::LastText(), "Come back when you have Animal 3!!!");
  EXPECT_TRUE(room().rows().empty());
  EXPECT_TRUE(room().species().empty()) << "the carousel is built on the first opening that passes";
}

TEST_F(DressingRoomTest, ABoughtDressIsWornAndRaisesTheSpeciesProductionByTheDressingPercentage) {
  Boot();
  Discover(1, 1);
  Discover(1, 2);  // the teen brings the rabbit's own dress, owned and worn
  Discover(1, 3);
  pm().SetGold(1e6f);
  Open(room());
  ASSERT_TRUE(room().selectedAnimal().has_value());
  EXPECT_EQ(room().selectedAnimal()->animalType.id, 1) << "the first species is centred";
  EXPECT_EQ(room().navBar()->GetCurrentTabId(), 1) << "the tab of the element the teen wears";
  ASSERT_NE(Listed(), nullptr);
  EXPECT_EQ(Listed()->itemData.id, kRabbitThunder);
  EXPECT_EQ(Listed()->state, DressItem::DressState::Equipped);
  EXPECT_TRUE(Listed()->look.badgeShown);
  EXPECT_EQ(Listed()->currentReward, "+ 0% Coins/sec");
  EXPECT_EQ(Listed()->rewardDetail.find("<color=#C0392B>4 Elements : + 10% Coins/sec</color>\n"), 0u)
      << "the bonus table lists the highest count first: " << Listed()->rewardDetail;

  const AnimalData& teen = *AnimalManager::Instance()->GetAnimalData(1, 2);
  const float before = AnimalManager::Instance()->GetGold(teen);
  room().navBar()->ToggleTabById(0);
  ASSERT_NE(Listed(), nullptr);
  ASSERT_EQ(Listed()->itemData.id, kRabbitFire);
  EXPECT_EQ(Listed()->state, DressItem::DressState::NotOwn);
  EXPECT_EQ(Listed()->look.gold, "693");
  EXPECT_TRUE(Listed()->look.goldShown);
  PressGold(*Listed());
  EXPECT_FLOAT_EQ(pm().Gold(), 1e6f - 693.0f);
  EXPECT_TRUE(pm().Player().Inventory.IsItemOwned(kRabbitFire));
  EXPECT_TRUE(pm().IsItemEquipped(1, kRabbitFire)) << "a bought dress is put on";
  const float percent = items().dressingPercentage[1];
  EXPECT_FLOAT_EQ(AnimalManager::Instance()->GetGold(teen), before * (1.0f + percent / 100.0f));
  ASSERT_NE(Listed(), nullptr);
  EXPECT_EQ(Listed()->state, DressItem::DressState::Equipped);
  EXPECT_EQ(Listed()->currentReward, "+ 0% Coins/sec") << "right after a purchase the bonus is the one before it";
  room().DisplayItems();
  EXPECT_EQ(Listed()->currentReward, "+ 2% Coins/sec");

  // The rabbit's own dress is owned, not worn: its cell equips it again.
  room().navBar()->ToggleTabById(1);
  ASSERT_EQ(Listed()->state, DressItem::DressState::Owned);
  EXPECT_TRUE(Listed()->look.extraShown);
  Listed()->OnClickExtra();
  EXPECT_TRUE(pm().IsItemEquipped(1, kRabbitThunder));
  EXPECT_EQ(Listed()->state, DressItem::DressState::Equipped);
}

TEST_F(DressingRoomTest, ALockedSpeciesListsNoDressAndTheCarouselLoopsRound) {
  Boot();
  Discover(1, 3);
  Open(room());
  DressScrollRect& carousel = *room().dressAnimalScrollRect();
  EXPECT_TRUE(carousel.enableLoop) << "thirty species are wider than the view";
  DressAnimalListCell* hedgehog = room().species().at(2);
  EXPECT_TRUE(hedgehog->isLocked);
  room().OnItemSelected(hedgehog);
  game().Step(0.5f);
  EXPECT_EQ(room().selectedAnimal()->animalType.id, 2);
  EXPECT_EQ(room().navBar()->GetCurrentTabId(), -1);
  EXPECT_TRUE(room().rows().empty());
  EXPECT_NEAR(carousel.CenterInView(hedgehog), 0.0f, 1.0f) << "the tapped cell is centred";
  // Centring the last species of the row brings cells round from the other end.
  DressAnimalListCell* last = room().species().at(30);
  room().OnItemSelected(last);
  game().Step(0.5f);
  EXPECT_NEAR(carousel.CenterInView(last), 0.0f, 1.0f);
  EXPECT_LT(last->transform().GetSiblingIndex(), carousel.content()->transform().childCount() - 2)
      << "cells from the front were moved behind it";
  EXPECT_EQ(carousel.NearestToCenter(), last);
}

TEST_F(DressingRoomTest, ADragThatEndsBetweenTwoSpeciesCentresTheNearerOne) {
  Screen::SetSafeArea(Rect{});
  UiScreen::ClearViewport();
  Boot();
  // Pointers reach the UI (the harness boots without the input and UI systems).
  Application::InstallSystems();
  Discover(1, 3);
  Discover(2, 3);
  Open(room());
  DressScrollRect& carousel = *room().dressAnimalScrollRect();
  ASSERT_EQ(carousel.currentSpecies(), room().species().at(1));
  RectTransform* view = RectTransform::Of(carousel.gameObject());
  view->SyncChain();
  const Vector2 from = view->worldRect().center();
  // 1.4 cells to the left, in screen pixels: the hedgehog (0.4 cells off) is nearer than the duck.
  const float cellPixels = room().cellWidth() * view->worldRect().width / view->rect().width;
  const Vector2 to{from.x - 1.4f * cellPixels, from.y};
  Input::InjectPointerDown(from);
  game().Step(1.0f / 60.0f);
  for (int i = 1; i <= 10; ++i) {
    Input::InjectPointerMove({from.x + (to.x - from.x) * static_cast<float>(i) / 10.0f, from.y});
    game().Step(1.0f / 60.0f);
  }
  Input::InjectPointerUp(to);
  game().Step(0.5f);
  EXPECT_EQ(carousel.currentSpecies(), room().species().at(2));
  EXPECT_EQ(room().selectedAnimal()->animalType.id, 2);
  EXPECT_NEAR(carousel.CenterInView(room().species().at(2)), 0.0f, 1.0f);
  UiSystem::Uninstall();
  Input::Reset();
}

}  // namespace
}  // namespace zoomix::test
