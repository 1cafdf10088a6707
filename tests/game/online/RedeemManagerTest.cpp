// Redeem codes in the booted game against a fake backend answer: the code sent as typed but upper
// case without blanks (and nothing for an empty one or while signed out), each payout kind applied
// (gold and diamonds with their floating display, a dress, animals onto the floor, the showcase),
// amounts that are not numbers above 0 skipped, unknown items and species refused with their name,
// animals capped at the free pool objects, and the error texts of refused codes.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/catalog/AnimalManager.h"
#include "game/floor/Animal.h"
#include "game/floor/AnimalShowCase.h"
#include "game/floor/ShowCaseManager.h"
#include "game/floor/SpawnManager.h"
#include "engine/input/Input.h"
#include "game/online/RedeemManager.h"
#include "game/store/StorePanel.h"
#include "game/state/MessagePanel.h"
#include "game/state/PlayerManager.h"
#include "platform/links/Links.h"
#include "tests/game/online/FakeBackend.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

using test::FakeBackend;

constexpr std::int32_t kCat = 1;
constexpr std::int32_t kCatBabyItem = 101;
constexpr std::int32_t kCatFireDressItem = 301;

// Each test gets a freshly booted game whose requests are answered by the fake backend. The redeem
// and player pointers are borrowed from the game's singletons, so they are fetched after Boot and
// must not be deleted here.
class RedeemManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Boot();
    backend.Install();
    redeem = RedeemManager::Instance();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use redeem without
    // checking it.
    ASSERT_NE(redeem, nullptr);
    player = PlayerManager::Instance();
    game.Step(0.5f);
  }
  // Types the code, presses OK and lets the answer arrive.
  void Redeem(const std::string& typed, BackendAnswer answer) {
    // The answer has to be in place before OnClickOK, because the click is what sends the request.
    // The step afterwards gives the game frames in which to handle it.
    backend.next = std::move(answer);
    redeem->Open();
    redeem->inputText()->SetText(typed);
    redeem->OnClickOK();
    game.Step(0.1f);
  }
  void RedeemPayouts(const nlohmann::json& payouts) { Redeem("CODE", FakeBackend::Payouts(payouts)); }
  // Reads the text only while the popup is active, so a hidden popup counts as no error even if
  // its text object still holds an old message.
  std::string ErrorShown() const {
    return redeem->errorPopup()->activeSelf() ? redeem->errorText()->text() : std::string();
  }
  std::size_t CatsOnFloor(std::int32_t level) const {
    const AnimalData* cat = AnimalManager::Instance()->GetAnimalData(kCat, level);
    return SpawnManager::Instance()->GetAnimalByData(*cat).size();
  }

  // Declared before the game so that it is destroyed after it: members go in reverse order, and
  // the backend has to outlive the harness that was using it.
  FakeBackend backend;
  GameHarness game{ZOOMIX_FIXTURES_DIR "/scene/content"};
  RedeemManager* redeem = nullptr;
  PlayerManager* player = nullptr;
};

TEST_F(RedeemManagerTest, CodeIsSentUpperCaseWithoutBlanksOnceAndNothingForAnEmptyCodeOrWhenSignedOut) {
  // The two leading blanks, the one inside the word, the tab and the trailing blank all drop out,
  // and the rest is upper-cased: "  we lcome\t2024 " becomes "WELCOME2024".
  Redeem("  we lcome\t2024 ", FakeBackend::Payouts(nlohmann::json::array()));
  ASSERT_EQ(backend.sent.size(), 1u);
  EXPECT_EQ(backend.sent[0].eventKey, "ActivateRedeem");
  EXPECT_EQ(backend.sent[0].attributes, (nlohmann::json{{"code", "WELCOME2024"}}));
  EXPECT_EQ(backend.sent[0].durability, Durability::Once);

  // Nothing is left of this code once its blanks are removed, so the count of sent requests stays
  // at 1.
  Redeem(" \t ", FakeBackend::Payouts(nlohmann::json::array()));
  EXPECT_EQ(backend.sent.size(), 1u);

  int signInAsked = 0;
  BackendClient::SetSignInHandler([&] { ++signInAsked; });
  backend.signedIn = false;
  Redeem("WELCOME", FakeBackend::Payouts(nlohmann::json::array()));
  // The handler holds a reference to the local signInAsked, so it must be taken out before the
  // test returns.
  BackendClient::SetSignInHandler({});
  EXPECT_EQ(backend.sent.size(), 1u);
  EXPECT_EQ(signInAsked, 1);
}

TEST_F(RedeemManagerTest, GoldAndDiamondPayoutsAreAddedSavedAndFloatTheirFormattedAmount) {
  const float gold = player->Gold();
  const float diamonds = player->Diamond();
  // Type 0 is currency: id 1 pays gold and id 0 pays diamonds. The display shortens 1500 to
  // "1.50K" while the balance gets the full amount.
  RedeemPayouts({{{"type", 0}, {"id", 1}, {"amount", "1500"}}, {{"type", 0}, {"id", 0}, {"amount", "25.5"}}});
  EXPECT_EQ(player->Gold(), gold + 1500.0f);
  EXPECT_EQ(player->Diamond(), diamonds + 25.5f);
  EXPECT_EQ(redeem->goldText()->text(), "1.50K");
  EXPECT_TRUE(redeem->goldText()->gameObject().activeInHierarchy());
  game.Step(1.1f);  // risen and faded
  EXPECT_FALSE(redeem->goldText()->gameObject().activeInHierarchy());
  // Reads the file rather than the manager, which proves that the payout was written to disk and
  // not just added in memory.
  const Player saved = Player::ParsePlayer(*Files::ReadAllText(game.DataFile("PlayerData.json")));
  EXPECT_EQ(saved.gold, gold + 1500.0f);
}

TEST_F(RedeemManagerTest, AmountsThatAreNotNumbersAboveZeroAreSkippedAndTheRestStillPays) {
  const float gold = player->Gold();
  nlohmann::json payouts = nlohmann::json::array();
  // Each text fails in its own way: "NaN" and "inf" are words that number parsers commonly accept,
  // "12abc" has a tail, " 12" starts with a blank, "1e999" is beyond a double, and "1e39" fits a
  // double but is beyond a float, whose largest value is about 3.4e38.
  for (const char* bad : {"abc", "", "NaN", "inf", "-5", "0", "1e999", "12abc", " 12", "1e39"}) {
    payouts.push_back({{"type", 0}, {"id", 1}, {"amount", bad}});
  }
  payouts.push_back({{"type", 0}, {"id", 1}, {"amount", 7}});  // not a text
  payouts.push_back({{"type", 1}, {"id", kCatBabyItem}, {"amount", "nan"}});
  payouts.push_back({{"type", 0}, {"id", 1}, {"amount", "3"}});
  RedeemPayouts(payouts);
  // Of all the entries just the last one, "3", may pay. It stands behind the bad ones, so this
  // also shows that a skipped payout does not end the loop.
  EXPECT_EQ(player->Gold(), gold + 3.0f);
  EXPECT_TRUE(game.LogContains("amount \"1e999\" is not a number above 0; skipped"));
  EXPECT_TRUE(game.LogContains("item 101's amount \"nan\" is not a number above 0; skipped"));
  // Payouts are numbered from 0: the ten bad texts are 0 to 9, which makes the numeric 7 payout
  // 10.
  EXPECT_TRUE(game.LogContains("payout 10 \"amount\" is not a text; skipped"));
}

TEST_F(RedeemManagerTest, UnknownItemsAndSpeciesAreRefusedWithTheirName) {
  // A copy, not a reference, so the comparison at the end covers the whole player record and would
  // catch a change in any field it compares.
  const Player before = player->Player();
  RedeemPayouts({{{"type", 1}, {"id", 99999}, {"amount", "1"}}});
  EXPECT_TRUE(game.LogContains("refused a payout of item 99999"));
  EXPECT_NE(MessagePanel::LastText().find("item 99999"), std::string::npos);
  EXPECT_EQ(player->Player(), before);
}

TEST_F(RedeemManagerTest, DressPaysOnlyForAnAdultThePlayerHasHadAndShowsItInTheShowcase) {
  const std::int32_t owned = player->Inventory().GetQuantity(kCatFireDressItem);
  RedeemPayouts({{{"type", 1}, {"id", kCatFireDressItem}, {"amount", "1"}}});
  EXPECT_EQ(ErrorShown(), "Open more of your zoo to use this code.");
  EXPECT_EQ(player->Inventory().GetQuantity(kCatFireDressItem), owned);

  // Closed by hand so that an error seen after the second attempt can come from that attempt
  // alone.
  redeem->errorPopup()->SetActive(false);
  // Level 3 of the cat is the adult that the dress asks for; with it on record the same code pays.
  player->UpdateAccountAnimalData(kCat, 3, 1);
  RedeemPayouts({{{"type", 1}, {"id", kCatFireDressItem}, {"amount", "1"}}});
  EXPECT_EQ(ErrorShown(), "");
  EXPECT_EQ(player->Inventory().GetQuantity(kCatFireDressItem), owned + 1);
  EXPECT_TRUE(ShowCaseManager::Instance()->animalShowCase->IsOpen());
}

TEST_F(RedeemManagerTest, AnimalsAreDeliveredOntoTheFloorCappedAtTheFreePoolObjects) {
  player->UpdateAccountAnimalData(kCat, 1, 1);
  const std::size_t before = CatsOnFloor(1);
  // The fraction is cut off, not rounded: "2.9" delivers 2 cats.
  RedeemPayouts({{{"type", 1}, {"id", kCatBabyItem}, {"amount", "2.9"}}});
  game.Step(0.2f);
  EXPECT_EQ(CatsOnFloor(1), before + 2);
  EXPECT_TRUE(ShowCaseManager::Instance()->animalShowCase->IsOpen());

  SpawnManager* spawns = SpawnManager::Instance();
  // Counted after the first delivery, because those two cats already occupy pool objects. An
  // inactive object is a free one, and their number is the most that the next payout can deliver.
  std::int32_t free = 0;
  for (const Animal* a : spawns->animalsPool) free += a->gameObject().activeSelf() ? 0 : 1;
  RedeemPayouts({{{"type", 1}, {"id", kCatBabyItem}, {"amount", "100000"}}});
  game.Step(0.2f);
  EXPECT_EQ(CatsOnFloor(1), before + 2 + static_cast<std::size_t>(free));
  // The shortfall is logged with both numbers, the amount asked for and the amount delivered.
  EXPECT_TRUE(game.LogContains("100000 animals asked for, " + std::to_string(free) + " delivered"));
}

TEST_F(RedeemManagerTest, RefusedCodesShowTheirTextAndAnyOtherErrorShowsErrorMarks) {
  const std::pair<const char*, const char*> texts[] = {{"USEDCODE", "This code has already been used."},
                                                       {"EXPIREDCODE", "This code has expired."},
                                                       {"INVALIDCODE", "This code is not valid."}};
  for (const auto& [error, text] : texts) {
    Redeem("CODE", FakeBackend::Refused(error));
    EXPECT_EQ(ErrorShown(), text) << error;
  }
  // An error code without a text of its own falls back to the error marks. A network failure shows
  // the same marks, but also puts its reason on the message panel.
  Redeem("CODE", FakeBackend::Refused("RATELIMITED"));
  EXPECT_EQ(ErrorShown(), "ERROR!!!");
  Redeem("CODE", NetworkFailureAnswer("connection refused"));
  EXPECT_EQ(ErrorShown(), "ERROR!!!");
  EXPECT_EQ(MessagePanel::LastText(), "The cloud server cannot be reached right now.");
}

TEST_F(RedeemManagerTest, SocialButtonOpensOnlyAWebAddressFromTheRemoteSettingElseTheGamesPage) {
  std::vector<std::vector<std::string>> launched;
  // Records the command line instead of starting a program, so the test can compare the exact
  // arguments and no browser opens.
  Links::SetLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  auto press = [&](const std::string& remote) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the click reads the setting. Each press therefore sees its own value.
    std::ofstream(game.DataFile("remote_settings.json")) << nlohmann::json{{"RedeemSocial", remote}}.dump();
    redeem->OnClickSocial();
    return launched.back();
  };
  using Argv = std::vector<std::string>;
  // Shell characters stay inside the one argument: no shell ever reads it.
  EXPECT_EQ(press("HTTPS://friends.example.com/zoomix?a=1;id&b=$(id)`id`"),
            (Argv{"xdg-open", "HTTPS://friends.example.com/zoomix?a=1;id&b=$(id)`id`"}));
  // One press launches exactly once. The upper-case scheme above is accepted too, and the address
  // is passed on unchanged.
  EXPECT_EQ(launched.size(), 1u);
  // Blanks make it no address; so does any other scheme.
  EXPECT_EQ(press("https://friends.example.com/a b"), (Argv{"xdg-open", RedeemManager::URL_Social}));
  EXPECT_EQ(press("javascript:alert(1)"), (Argv{"xdg-open", RedeemManager::URL_Social}));
  EXPECT_EQ(press("file:///etc/passwd"), (Argv{"xdg-open", RedeemManager::URL_Social}));
  EXPECT_EQ(press(""), (Argv{"xdg-open", RedeemManager::URL_Social}));
  // The launcher refers to the local launched list, so it is removed before that list goes away.
  Links::SetLauncher({});
}

#ifdef ZOOMIX_DEV_TOOLS
// Developer builds: F2 opens the diamond store and F3 the redeem window, until the screens have
// their buttons.
TEST_F(RedeemManagerTest, DeveloperKeysOpenTheStoreAndTheRedeemWindow) {
  EXPECT_FALSE(redeem->isOpen());
  Input::Install();
  // A frame runs between key down and key up so that the game sees the key pressed. The store
  // opened by F2 is expected to remain open after F3 opens the redeem window.
  for (KeyCode key : {KeyCode::F2, KeyCode::F3}) {
    Input::InjectKeyDown(key);
    game.Step(1.0f / 60.0f);
    Input::InjectKeyUp(key);
  }
  EXPECT_TRUE(redeem->isOpen());
  ASSERT_NE(StorePanel::Instance(), nullptr);
  EXPECT_TRUE(StorePanel::Instance()->isOpen());
}
#endif

}  // namespace
}  // namespace zoomix
