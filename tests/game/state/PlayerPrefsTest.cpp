// The named preferences: keys, defaults, which writes reach the disk at once, and ResetAll.
#include "engine/core/Prefs.h"
#include "game/state/PlayerPrefsManager.h"
#include "tests/game/state/StateTestSupport.h"

namespace zoomix {
namespace {

using P = PlayerPrefsManager;

// Checks the typed preference accessors against the raw Prefs store beneath them. Values go in
// through the setters and come back through the getters, or through Prefs directly where the key
// or the stored text matters. Prefs::Reload throws away what is only in memory, which separates
// writes that reached the disk from those still pending.
class PlayerPrefsTest : public test::StateTest {};

TEST_F(PlayerPrefsTest, DefaultsOfAnEmptyStore) {
  EXPECT_EQ(P::FIRST_PLAY(), 1);
  EXPECT_EQ(P::LAST_TIME_PLAY(), "0");
  EXPECT_EQ(P::PLAYED_TIME(), "0");
  EXPECT_EQ(P::PLAYED_OFFLINE_TIME(), "0");
  EXPECT_EQ(P::DOUBLE_COIN_TIME(), "0");
  EXPECT_EQ(P::TUTORIAL_NODRAG(), 0);
  EXPECT_EQ(P::TUTORIAL_PART1_3(), 0);
  EXPECT_EQ(P::NOTIFICATION(), 1);
  EXPECT_EQ(P::SOUND(), 1);
  EXPECT_EQ(P::LANGUAGE(), 0);
  EXPECT_EQ(P::NEXT_SCENE_BUILD_INDEX(), 1);
  EXPECT_EQ(P::USERID(), "");
  EXPECT_EQ(P::LASTSYNC(), 0);
}

TEST_F(PlayerPrefsTest, PropertiesUseTheirOwnKeys) {
  P::SetTUTORIAL_PART1_3(1);
  P::SetTUTORIAL_PART1_1(1);
  P::SetLANGUAGE(4);
  P::SetSOUND(0);
  // The spelling differs between keys, even in letter case. Saved values are found by the exact
  // text, so making the names uniform would lose them.
  EXPECT_EQ(Prefs::GetInt("TUTORIAL_PART1_3"), 1);
  EXPECT_EQ(Prefs::GetInt("Tutorial_Part1_1"), 1);
  EXPECT_EQ(Prefs::GetInt("Lang"), 4);
  // The fallback of 1 proves that the 0 was really stored, since a missing key would read as 1.
  EXPECT_EQ(Prefs::GetInt("sound", 1), 0);
}

TEST_F(PlayerPrefsTest, StoredValuesAreCleaned) {
  P::SetLANGUAGE(-3);
  EXPECT_EQ(P::LANGUAGE(), 0);
  P::SetUSERID("abc");
  P::SetUSERID(std::nullopt);
  EXPECT_EQ(P::USERID(), "");
  P::SetLASTSYNC(1'715'949'000);
  EXPECT_EQ(Prefs::GetString("lastsync"), "1715949000");
  EXPECT_EQ(P::LASTSYNC(), 1'715'949'000);
  // Text that is only partly a number gives 0, not the leading 12.
  Prefs::SetString("lastsync", "12abc");
  EXPECT_EQ(P::LASTSYNC(), 0);
}

TEST_F(PlayerPrefsTest, FlushedWritesSurviveAReloadAndUnflushedOnesWait) {
  P::SetFIRST_PLAY(0);
  P::SetNEXT_SCENE_BUILD_INDEX(3);
  P::SetUSERID("user-1");
  P::SetLASTSYNC(99);
  // Only FIRST_PLAY was flushed by its setter; the other three fall back to their defaults.
  Prefs::Reload();  // what a crash right now would leave
  EXPECT_EQ(P::FIRST_PLAY(), 0);
  EXPECT_EQ(P::NEXT_SCENE_BUILD_INDEX(), 1);
  EXPECT_EQ(P::USERID(), "");
  EXPECT_EQ(P::LASTSYNC(), 0);

  P::SetNEXT_SCENE_BUILD_INDEX(3);
  P::SetSOUND(0);  // a flushed write carries the pending ones with it
  Prefs::Reload();
  EXPECT_EQ(P::NEXT_SCENE_BUILD_INDEX(), 3);
}

TEST_F(PlayerPrefsTest, ResetAllKeepsTutorialAndUserId) {
  P::SetFIRST_PLAY(0);
  P::SetLAST_TIME_PLAY("5");
  P::SetPLAYED_TIME("6");
  P::SetPLAYED_OFFLINE_TIME("7");
  P::SetDOUBLE_COIN_TIME("8");
  P::SetNOTIFICATION(0);
  P::SetSOUND(0);
  P::SetLANGUAGE(2);
  P::SetNEXT_SCENE_BUILD_INDEX(2);
  P::SetLASTSYNC(10);
  P::SetTUTORIAL_PART2_UNLOCK(1);
  P::SetTUTORIAL_PART4_SUB(1);
  P::SetUSERID("keep-me");

  P::ResetAll();
  for (const char* key : {"first_play", "last_time_play", "played_time", "played_offline_time", "double_coin_time",
                          "notification", "sound", "Lang", "Next_Scene_Build_Index", "lastsync"}) {
    // Asks for the key itself, because a getter would hide a leftover key whose value equals the
    // default.
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  }
  EXPECT_EQ(P::TUTORIAL_PART2_UNLOCK(), 1);
  EXPECT_EQ(P::TUTORIAL_PART4_SUB(), 1);
  EXPECT_EQ(P::USERID(), "keep-me");
  EXPECT_EQ(P::FIRST_PLAY(), 1);

  Prefs::Reload();  // not flushed: the file still has the old values
  EXPECT_EQ(P::LANGUAGE(), 2);
}

}  // namespace
}  // namespace zoomix
