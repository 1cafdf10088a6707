// The temporary shop bar: its buttons open their shop and close the others, a second tap closes the
// open one, and each button carries its shop's new-item mark.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/shops/AnimalShopController.h"
#include "game/shops/DressManager.h"
#include "game/shops/PowerUpShopController.h"
#include "game/shops/ShopBar.h"
#include "tests/game/shops/ShopTestSupport.h"

namespace zoomix::test {
namespace {

class ShopBarTest : public ShopTest {
 protected:
  Button* BarButton(const char* name) {
    ShopBar* bar = game().Find<ShopBar>();
    Transform* found = bar ? bar->transform().Find(name) : nullptr;
    return found ? found->gameObject().GetComponent<Button>() : nullptr;
  }
};

TEST_F(ShopBarTest, EachButtonOpensItsShopAndClosesTheOthers) {
  Boot();
  ASSERT_NE(BarButton("AnimalShopButton"), nullptr);
  BarButton("AnimalShopButton")->Click();
  game().Step(0.8f);
  EXPECT_TRUE(AnimalShopController::Instance()->IsPanelOpen());
  BarButton("UpgradeShopButton")->Click();
  game().Step(0.8f);
  EXPECT_FALSE(AnimalShopController::Instance()->IsPanelOpen());
  EXPECT_TRUE(PowerUpShopController::Instance()->IsPanelOpen());
  BarButton("UpgradeShopButton")->Click();
  game().Step(0.8f);
  EXPECT_FALSE(PowerUpShopController::Instance()->IsPanelOpen());
  EXPECT_FALSE(PowerUpShopController::Instance()->panel()->activeInHierarchy()) << "a closed panel takes no taps";

  // The dressing room's mark shows on its button while a species' first adult is unseen.
  Transform* mark = BarButton("DressingRoomButton")->transform().Find("Mark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->gameObject().activeSelf());
  DressManager::Instance()->exclamationMark()->AddUnseenObjectIds(std::set<std::int32_t>{1});
  EXPECT_TRUE(mark->gameObject().activeSelf());
}

}  // namespace
}  // namespace zoomix::test
