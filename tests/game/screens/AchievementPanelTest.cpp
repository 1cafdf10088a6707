// The achievements panel on the main screen: opened by the trophy button and by the menu's entry,
// its claim button paying the level's diamonds, the red dots following what can be claimed, and
// its picture (English, baked art) compared with the stored one. Set ZOOMIX_UPDATE_SCREENSHOTS=1
// to rewrite the stored picture after an intended change.
#include <optional>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/localize/LangController.h"
#include "game/progress/AchievementManager.h"
#include "game/screens/AchievementCell.h"
#include "game/screens/AchievementPanel.h"
#include "tests/game/screens/ScreensTestSupport.h"
#include "tests/support/StoredPicture.h"

namespace zoomix::test {
namespace {

AchievementManager& am() { return *AchievementManager::Instance(); }
AchievementPanel& panel() { return *AchievementPanel::Instance(); }

// The shown cell of that code, or nullptr.
AchievementCell* CellOf(const std::string& code) {
  for (AchievementCell* cell : panel().panel->GetComponentsInChildren<AchievementCell>(false)) {
    if (cell->shortCode == code) return cell;
  }
  return nullptr;
}

class AchievementPanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    Boot();
    pm().Player().TutorialSaveData.TUTORIAL_PART3 = 1;
    ui().EnableAchivement();
    // Without the drawing systems nothing sizes the canvas; the list needs its real height.
    ui().rectTransform->gameObject().GetComponent<Canvas>()->Refresh();
  }
};

TEST_F(AchievementPanelTest, TheTrophyAndTheMenuOpenItAClaimPaysAndTheDotsFollow) {
  EXPECT_FALSE(panel().isOpen());
  ASSERT_TRUE(Tap("AchivementButton"));
  EXPECT_TRUE(panel().isOpen());
  panel().Close();
  ui().OpenMenu();
  ASSERT_TRUE(Tap("Menu/ACHIEVEMENTS"));
  EXPECT_TRUE(panel().isOpen());

  am().Increment("AC24", 50);  // the first level's target: claimable, and listed first
  game().Step(0.1f);
  EXPECT_TRUE(panel().mark->gameObject().activeSelf());
  EXPECT_TRUE(ui().menuIconNoti->gameObject().activeSelf());
  AchievementCell* cell = CellOf("AC24");
  ASSERT_NE(cell, nullptr);
  EXPECT_GT(panel().panel->GetComponentsInChildren<AchievementCell>(false).size(), 3u);  // the view is filled
  EXPECT_EQ(panel().scroller->CellData().front(), "AC24");
  EXPECT_TRUE(cell->btnClaim->gameObject().activeSelf());
  EXPECT_EQ(cell->progressLabel->text(), "50/50");
  const float before = pm().Diamond();
  cell->btnClaim->Click();
  EXPECT_EQ(pm().Diamond(), before + 3.0f);
  game().Step(0.1f);
  // Nothing is claimable now; the row moved with the resort and shows its next level.
  EXPECT_EQ(AchievementCell::ProgressLabelOf(*am().Find("AC24")), "50/500");
  EXPECT_FALSE(am().HasAnyUnclaimed());
  EXPECT_FALSE(panel().mark->gameObject().activeSelf());
  EXPECT_FALSE(ui().menuIconNoti->gameObject().activeSelf());
}

TEST(AchievementCellTextTest, LabelsAndDescriptionsFollowTheLevels) {
  Achievement a;
  a.ShortCode = "AC24";
  a.achievementLevel = {{10, "", 5, true}, {5, "", 5, false}};
  a.currentStep = 12;
  EXPECT_EQ(AchievementCell::ProgressLabelOf(a), "12/15");
  EXPECT_FALSE(a.HasUnclaimedReward());
  a.currentStep = 15;
  EXPECT_TRUE(a.HasUnclaimedReward());
  a.achievementLevel[1].isClaimed = true;
  EXPECT_EQ(AchievementCell::ProgressLabelOf(a), "15/15");
  EXPECT_FALSE(a.HasUnclaimedReward());
  a.ShortCode = "AC22";
  a.achievementLevel = {{1000000, "", 5, false}};
  a.currentStep = 2500;
  EXPECT_EQ(AchievementCell::ProgressLabelOf(a), "3K/1M");
}

class AchievementPanelScreenshotTest : public ScreensTest {
 protected:
  void SetUp() override {
    screen_.emplace(540, 960, ZOOMIX_BAKED_ASSETS_DIR);
    ASSERT_TRUE(screen_->ok()) << screen_->error();
    LangController::SetDeviceLanguage("en");
    Boot("", ZOOMIX_BAKED_ASSETS_DIR);
  }
  void TearDown() override {
    game_.reset();
    LangController::SetDeviceLanguage("");
    screen_.reset();
  }
  std::optional<HeadlessScreen> screen_;
};

TEST_F(AchievementPanelScreenshotTest, ThePanelWithAClaimableAndACompletedRowMatchesTheStoredPicture) {
  pm().Player().TutorialSaveData.TUTORIAL_PART3 = 1;
  am().Increment("AC19", 1);  // first level reached: claimable
  am().Increment("AC13", 1);
  am().Claim("AC13");         // its only level claimed: completed
  am().Increment("AC01", 4);
  // Drawing is off until the picture is taken, so the canvas is sized here as a frame would.
  ui().rectTransform->gameObject().GetComponent<Canvas>()->Refresh();
  panel().Open();
  game().Step(0.5f);
  RenderPipeline::RenderNow();
  ExpectMatchesStoredPicture(screen_->device(), std::string(ZOOMIX_FIXTURES_DIR) + "/screens/achievements_en.png");
}

}  // namespace
}  // namespace zoomix::test
