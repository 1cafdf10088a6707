// The watch-ads popup: the toggle opens it with the pop, the close button pops it shut, hides it
// and turns the toggle off, and it opens again from the toggle.
#include "engine/ui/Toggle.h"
#include "game/rewards/WatchAdsPopUp.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

TEST_F(UiTest, WatchAdsPopUpOpensFromItsToggleAndClosesBackToIt) {
  Canvas* canvas = MakeCanvas();
  GameObject* panel = &Element("WatchAdsPanel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400})->gameObject();
  panel->SetActive(false);
  Toggle* toggle = Element("AdsButton", canvas->transform(), {0.5f, 0}, {0.5f, 0}, {0, 100}, {200, 200})
                       ->gameObject().AddComponent<Toggle>();
  WatchAdsPopUp* popup = canvas->gameObject().AddComponent<WatchAdsPopUp>();
  popup->Bind(panel, toggle);
  auto scale = [panel] { return panel->transform().localScale().x; };

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first opening" : "opened again");
    toggle->SetIsOn(true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    Engine::Run(0.8f, 0.01f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);

    popup->OnClosePopup();
    Engine::Run(0.5f, 0.01f);
    EXPECT_TRUE(toggle->isOn()) << "the toggle turns off when the closing pop has ended";
    Engine::Run(0.3f, 0.01f);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(panel->activeSelf());
  }
}

}  // namespace
}  // namespace zoomix::test
