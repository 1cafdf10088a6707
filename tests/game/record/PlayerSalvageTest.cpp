// Reading what can be read: a broken optional part is left at its defaults and named, while the
// rest of the record (the currencies above all) is kept; a broken required key still fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/record/Player.h"

namespace zoomix {
namespace {

constexpr const char* kRequired =
    R"("gold":5555,"diamond":7,"AccountWorldDatas":[{"WorldId":0,"Unlock":1}],"AccountAnimalDatas":[],)"
    R"("PlayerZones":[{"id":0,"gardenerLevel":2}],"Inventory":{"itemsData":{"4":{"itemId":4,"quantity":3}}})";

std::string Record(const std::string& extra) { return std::string("{") + kRequired + extra + "}"; }

TEST(PlayerSalvageTest, BrokenOptionalPartsAreResetAndNamedTheRestIsKept) {
  Clock::SetFixed(Clock::FromCivil(2024, 5, 17, 12, 30, 0));
  const std::string text = Record(
      R"(,"LuckySpinSaveData":{"FREE_SPIN":"one","SPIN_ADS":4},"TutorialSaveData":{"TUTORIAL_PART1":1},)"
      R"("lastLogin":"yesterday","Playtime":9223372036854775808,"galleryStatus":[true])");
  std::string error;
  EXPECT_FALSE(Player::TryParsePlayer(text, error));

  std::vector<PlayerPartReset> resets;
  std::optional<Player> p = Player::SalvagePlayer(text, error, resets);
  ASSERT_TRUE(p) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(p->gold, 5555.0f);
  EXPECT_EQ(p->diamond, 7.0f);
  EXPECT_EQ(p->PlayerZones[0].gardenerLevel, 2);
  EXPECT_EQ(p->Inventory.GetQuantity(4), 3);
  EXPECT_EQ(p->TutorialSaveData.TUTORIAL_PART1, 1);       // a sound part is read
  EXPECT_EQ(p->galleryStatus, std::vector<bool>{true});
  EXPECT_EQ(p->LuckySpinSaveData, LuckySpinSaveData{});  // all of it at defaults, SPIN_ADS too
  EXPECT_EQ(p->lastLogin.ticks, Clock::UtcNow());
  EXPECT_EQ(p->Playtime, 0);
  EXPECT_EQ(resets, (std::vector<PlayerPartReset>{
                        {"lastLogin", "PlayerData.json: \"lastLogin\" is not a date-time (\"yesterday\")"},
                        {"LuckySpinSaveData", "PlayerData.json: \"LuckySpinSaveData\".FREE_SPIN is not a number"},
                        {"Playtime", "PlayerData.json: \"Playtime\" is out of range"}}));
  Clock::SetSource(nullptr);
}

TEST(PlayerSalvageTest, SoundRecordHasNothingResetAndBrokenRequiredKeysStillFail) {
  std::string error;
  std::vector<PlayerPartReset> resets{{"stale", ""}};
  EXPECT_TRUE(Player::SalvagePlayer(Record(R"(,"Playtime":12)"), error, resets));
  EXPECT_TRUE(resets.empty());

  for (const std::string& text : {std::string(R"({"gold":1})"), std::string("{\"gold\":"),
                                  Record(R"(,"PlayerZones":[{"id":"0"}])")}) {
    EXPECT_FALSE(Player::SalvagePlayer(text, error, resets)) << text;
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(resets.empty());
  }
}

// Playtime near the 64-bit limit: whole numbers that fit are read exactly, the first that does
// not (2^63, in any of its spellings) is out of range rather than wrapping to the most negative.
TEST(PlayerSalvageTest, PlaytimeAtTheLimitsIsReadExactlyOrRefused) {
  struct Case {
    const char* text;
    bool reads;
    std::int64_t value;
  };
  for (const Case& c : {Case{"9223372036854775807", true, INT64_MAX}, Case{"-9223372036854775808", true, INT64_MIN},
                        Case{"9223372036854775808", false, 0}, Case{"9.223372036854775807e18", false, 0},
                        Case{"9223372036854775808.0", false, 0}, Case{"-9.3e18", false, 0},
                        Case{"4611686018427387904.0", true, 4611686018427387904LL}}) {
    std::string error;
    std::optional<Player> p = Player::TryParsePlayer(Record(std::string(",\"Playtime\":") + c.text), error);
    EXPECT_EQ(p.has_value(), c.reads) << c.text << ": " << error;
    if (p && c.reads) {
      EXPECT_EQ(p->Playtime, c.value) << c.text;
    } else if (!c.reads) {
      EXPECT_EQ(error, "PlayerData.json: \"Playtime\" is out of range") << c.text;
    }
  }
}

}  // namespace
}  // namespace zoomix
