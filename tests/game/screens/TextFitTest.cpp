// Every text of every screen fits its box in every language: the main screen with the map (each
// world's full badge on), the menu and each shop panel open, the message banner with the longest
// message, the new-animal window with the longest species name, and the offline popup with its
// success popup, drawn headless in each of the eleven languages. A text fits when the block it
// rendered (at the size best fit chose) lies inside its rectangle and no word was broken between
// letters. Also the per-language loading picture, which needs the same baked assets and device.
#include <algorithm>
#include <functional>
#include <sstream>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/localize/LangController.h"
#include "game/localize/Localization.h"
#include "game/localize/StateLanguage.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/AnimalShowCase.h"
#include "game/floor/ShowCaseManager.h"
#include "game/screens/AchievementPanel.h"
#include "game/screens/GalleryManager.h"
#include "game/screens/LuckyWheelManager.h"
#include "game/screens/Settings.h"
#include "game/screens/WikipediaManager.h"
#include "game/screens/DoubleIdleCoin.h"
#include "game/screens/MapIcon.h"
#include "tests/game/screens/ScreensTestSupport.h"
#include "tests/support/StoredPicture.h"

namespace zoomix::test {
namespace {

constexpr std::int64_t kSecond = 10'000'000;

class TextFitTest : public ScreensTest {
 protected:
  void SetUp() override {
    screen_.emplace(540, 960, ZOOMIX_BAKED_ASSETS_DIR);
    ASSERT_TRUE(screen_->ok()) << screen_->error();
    Boot("", ZOOMIX_BAKED_ASSETS_DIR);
  }
  void TearDown() override {
    game_.reset();
    screen_.reset();
  }

  // Draws the frame and lists every shown text that spills out of its box.
  std::string Overflows(const std::string& screen) {
    RenderPipeline::RenderNow();
    std::ostringstream out;
    auto check = [&](GameObject* root) {
      for (Text* t : root->GetComponentsInChildren<Text>(false)) {
        if (t->text().empty() || !t->enabled()) continue;
        const Vector2 box = t->rectTransform()->size();
        const Vector2 block = t->renderedBlockSize();
        if (block.x > 0.0f) ++measured_;
        const bool spills = block.x > box.x + 1.0f || block.y > box.y + 1.0f;
        if (!spills && !t->renderedBrokenWord()) continue;
        out << "  " << screen << ": " << t->gameObject().name() << " \"" << t->text() << "\" needs " << block.x << " x "
            << block.y << " in " << box.x << " x " << box.y << (t->renderedBrokenWord() ? " (a word broken)" : "")
            << "\n";
      }
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i) {
      if (Scene* scene = SceneManager::GetSceneAt(i)) {
        for (GameObject* root : scene->GetRootGameObjects()) check(root);
      }
    }
    for (GameObject* root : SceneManager::PersistentScene().GetRootGameObjects()) check(root);
    return out.str();
  }

  std::optional<HeadlessScreen> screen_;
  int measured_ = 0;  // texts that were drawn and measured, so an empty pass cannot look like a pass
};

TEST_F(TextFitTest, EveryTextOfEveryScreenFitsItsBoxInEveryLanguage) {
  pm().UpdateAccountAnimalData(1, 1, 12);
  pm().ChangeWorldUnlockStatus(1);
  ui().EnableMapButton(true);
  // The widest numbers the counters show early on.
  pm().SetGold(888888.0f);
  pm().SetDiamond(8888.0f);
  for (int lang = 0; lang < kLocalizeLanguageCount; ++lang) {
    LangController::Instance()->SetLanguage(lang);
    const std::string name = LocalizeLanguageName(lang);
    SCOPED_TRACE(name);
    std::string faults;
    game().Step(0.5f);
    ui().WorldIconButtonAction();  // the map open, every world shown as full for its badge
    for (WorldIcon* icon : ui().mapIconList) icon->full->SetActive(true);
    game().Step(1.0f);
    faults += Overflows("main screen with the map");
    for (WorldIcon* icon : ui().mapIconList) icon->full->SetActive(false);
    ui().WorldIconButtonAction();
    ui().OpenMenu();
    game().Step(1.0f);
    faults += Overflows("menu");
    for (ShopIcon icon : {ShopIcon::Animal, ShopIcon::Upgrade, ShopIcon::Lab, ShopIcon::Bank, ShopIcon::Ads}) {
      ui().OpenShop(icon);
      game().Step(1.0f);
      faults += Overflows("shop panel " + std::to_string(static_cast<int>(icon)));
    }
    EXPECT_TRUE(Tap("FadedPanel"));
    ui().CloseShops();
    game().Step(1.0f);
    // The menu's panels, the lucky wheel and the achievements, one after the other.
    struct Panel {
      const char* name;
      std::function<void()> open, close;
    };
    const Panel panels[] = {
        {"settings", [] { Settings::Instance()->Open(); }, [] { Settings::Instance()->Close(); }},
        {"gallery", [] { GalleryManager::Instance()->Open(); }, [] { GalleryManager::Instance()->Close(); }},
        {"encyclopedia", [] { WikipediaManager::Instance()->Open(); }, [] { WikipediaManager::Instance()->Close(); }},
        {"lucky wheel", [] { LuckyWheelManager::Instance()->Open(); }, [] { LuckyWheelManager::Instance()->Close(); }},
        {"achievements", [] { AchievementPanel::Instance()->Open(); }, [] { AchievementPanel::Instance()->Close(); }},
    };
    for (const Panel& panel : panels) {
      panel.open();
      game().Step(1.0f);
      faults += Overflows(panel.name);
      panel.close();
      game().Step(1.0f);
    }
    // The species whose name is longest in this language, grown up and golden.
    auto nameOf = [](int species) {
      const AnimalData* baby = AnimalManager::Instance()->GetAnimalData(species, 1);
      return Localization::Instance()->GetText("TYPEANIMALID_" + baby->animalType.name);
    };
    int longest = 1;
    for (int species = 1; AnimalManager::Instance()->GetAnimalData(species, 1); ++species) {
      if (nameOf(species).size() > nameOf(longest).size()) longest = species;
    }
    for (int level : {3, 5}) {
      ShowCaseManager::Instance()->OpenShowCasePopup(*AnimalManager::Instance()->GetAnimalData(longest, level));
      game().Step(0.5f);
      EXPECT_TRUE(ShowCaseManager::Instance()->animalShowCase->IsOpen());
      EXPECT_NE(ShowCaseManager::Instance()->animalShowCase->animalName->text().find(nameOf(longest)), std::string::npos);
      faults += Overflows("new-animal window, species " + std::to_string(longest) + " level " + std::to_string(level));
      ShowCaseManager::Instance()->animalShowCase->DisableShowCase();
      game().Step(0.5f);
    }
    ui().TogglePopUpPanel(true, Localization::Instance()->GetText("NOTUNLOCK"));
    game().Step(0.3f);
    faults += Overflows("message banner");
    game().Step(5.0f);
    // Two hours away bring the offline popup.
    game().Focus(false);
    game().Pause(true);
    game().SetUtcNow(game().utcNow() + 2 * 3600 * kSecond);
    game().Pause(false);
    game().Focus(true);
    game().Step(1.5f);
    ASSERT_TRUE(DoubleIdleCoin::Instance()->mainShown());
    faults += Overflows("offline popup");
    // Doubled for diamonds: the success popup.
    DoubleIdleCoin::Instance()->PayDiamonds();
    game().Step(1.0f);
    EXPECT_TRUE(DoubleIdleCoin::Instance()->successShown());
    faults += Overflows("offline success popup");
    DoubleIdleCoin::Instance()->CloseSuccessPopup();
    game().Step(3.0f);
    EXPECT_EQ(faults, "") << name << " texts that do not fit:\n" << faults;
  }
  EXPECT_GT(measured_, 20 * kLocalizeLanguageCount);
}

// The loading picture of a language comes on demand from its own page; an unknown index gives English's.
TEST_F(TextFitTest, LoadingPictureOfEachLanguageLoadsOnDemand) {
  SpritePtr korean = LangController::LoadingPanelPicture(static_cast<int>(LocalizeLanguage::Korean));
  ASSERT_NE(korean, nullptr);
  EXPECT_EQ(korean->name, "loading_ko");
  SpritePtr fallback = LangController::LoadingPanelPicture(42);
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->name, "loading_en");
}

}  // namespace
}  // namespace zoomix::test
