// The script runner: the sandbox (no files, no OS, text chunks only), the instruction and memory
// limits, clean state between runs, errors named by their source, and the host functions with and
// without a player manager.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/AchievementManager.h"
#include "game/script/ScriptCommand.h"
#include "game/state/PlayerManager.h"
#include "tests/game/script/ScriptTestSupport.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

TEST(ScriptCommandTest, EmptyScriptSucceedsWithoutRunning) { EXPECT_TRUE(ScriptCommand::Execute("")); }

// The checks run inside Lua: a failed assert raises an error, which makes Execute return false, so
// one EXPECT_TRUE covers the whole list.
TEST(ScriptCommandTest, OnlyTheSafeLibrariesAreThere) {
  EXPECT_TRUE(ScriptCommand::Execute(
      "assert(io == nil and os == nil and package == nil and debug == nil)\n"
      "assert(require == nil and dofile == nil and loadfile == nil)\n"
      "assert(coroutine == nil and utf8 == nil and loadstring == nil and setfenv == nil and getfenv == nil)\n"
      "assert(newproxy == nil and unpack == nil and module == nil and gcinfo == nil)\n"
      "assert(string.format('%d', 3) == '3' and table.concat({1, 2}) == '12' and math.floor(2.5) == 2)\n"));
  LogCapture log;
  // Here io is nil, so indexing it raises the error before any file could be opened.
  EXPECT_FALSE(ScriptCommand::Execute("io.open('/etc/passwd')", "item 5"));
  EXPECT_FALSE(ScriptCommand::Execute("os.execute('true')", "item 5"));
  EXPECT_FALSE(ScriptCommand::Execute("require('os')", "item 5"));
  EXPECT_TRUE(log.Contains("item 5"));
}

TEST(ScriptCommandTest, LoadTakesTextButNotCompiledChunks) {
  EXPECT_TRUE(ScriptCommand::Execute("assert(load('return 1 + 1')() == 2)"));
  // string.dump yields a precompiled chunk, which load must turn down by returning nil and a
  // message instead of raising.
  EXPECT_TRUE(ScriptCommand::Execute(
      "local f, err = load(string.dump(function() return 1 end))\n"
      "assert(f == nil and err:find('binary'))\n"
      "local g = load('return x', 'chunk', 'b', {x = 3})\n"  // asking for binary mode still means text
      "assert(g() == 3)\n"));
}

TEST(ScriptCommandTest, RunawayScriptsEndWithAnErrorNamingTheirSource) {
  ScopedGenerousDeadline deadline;
  LogCapture log;
  EXPECT_FALSE(ScriptCommand::Execute("while true do end", "item 77"));
  EXPECT_TRUE(log.Contains("item 77"));
  EXPECT_TRUE(log.Contains("instruction limit"));
  // Catching the limit error does not let a script go on.
  EXPECT_FALSE(ScriptCommand::Execute("while true do pcall(function() while true do end end) end", "item 78"));
  // The capture still holds the lines of the first run, so only the new label proves that the
  // second failure was logged.
  EXPECT_TRUE(log.Contains("item 78"));
}

TEST(ScriptCommandTest, MemoryHogsEndWithAnError) {
  ScopedGenerousDeadline deadline;
  LogCapture log;
  // One request for 1 GiB tests a single huge allocation; the loop below reaches the limit through
  // many small strings instead.
  EXPECT_FALSE(ScriptCommand::Execute("local s = string.rep('x', 1024 * 1024 * 1024)", "item 9"));
  EXPECT_TRUE(log.Contains("memory limit"));
  EXPECT_FALSE(ScriptCommand::Execute("local t = {} for i = 1, 1e8 do t[i] = tostring(i) end", "item 10"));
  EXPECT_TRUE(log.Contains("item 10"));
  // With pcall returning false the assert passes, so the expected failure has to come from the
  // limit still ending the run after its error was caught.
  EXPECT_FALSE(ScriptCommand::Execute("local ok = pcall(string.rep, 'x', 1 << 30) assert(ok == false)", "item 11"));
}

TEST(ScriptCommandTest, LibraryCallsThatLoopInsideCountTowardsTheLimit) {
  ScopedGenerousDeadline deadline;
  // Each script does its work inside one or a few library calls and executes few Lua instructions
  // itself, so the limit has to count the steps taken in the library. Repeating an empty string 1
  // << 60 times needs no memory either, which leaves the memory limit nothing to catch.
  for (const char* script : {
           "string.find(string.rep('a', 20000), '.-.-.-b')",
           "for _ in string.rep('a', 5000):gmatch('(a*)(a*)b') do end",
           "string.rep('', 1 << 60)",
           "table.move({}, 1, 1 << 50, 2)",
           "table.insert(setmetatable({}, {__len = function() return 1 << 50 end}), 1, 0)",
       }) {
    // A fresh capture for each script keeps an earlier script's message from satisfying this one's
    // check.
    LogCapture log;
    EXPECT_FALSE(ScriptCommand::Execute(script, "item 12")) << script;
    EXPECT_TRUE(log.Contains("instruction limit")) << script;
  }
  // Ordinary calls must still give standard results. For example, t becomes {0, 1, 2}, remove
  // returns 2 and leaves {0, 1}, and move copies those to places 3 and 4, so the length is 4.
  EXPECT_TRUE(ScriptCommand::Execute(
      "assert(('key=value'):match('^(%w+)=(%w+)$') == 'key')\n"
      "assert(select(2, string.gsub('a  b c', '%s+', '')) == 2 and string.find('a.b', '.', 1, true) == 2)\n"
      "local n = 0 for w in ('one two three'):gmatch('%a+') do n = n + 1 end assert(n == 3)\n"
      "local t = {1, 2} table.insert(t, 1, 0) assert(table.remove(t) == 2 and #table.move(t, 1, 2, 3) == 4)\n"
      "assert(string.rep('', 3) == '' and string.rep('ab', 2, ',') == 'ab,ab')\n"));
}

TEST(ScriptCommandTest, GlobalsDoNotSurviveBetweenRuns) {
  // Writing into the string table as well shows that library tables are renewed, not just the
  // globals.
  EXPECT_TRUE(ScriptCommand::Execute("leaked = 42 string.leaked = 1"));
  EXPECT_TRUE(ScriptCommand::Execute("assert(leaked == nil and string.leaked == nil)"));
}

TEST(ScriptCommandTest, ErrorsOfEveryKindAreReportedAsFailures) {
  LogCapture log;
  EXPECT_FALSE(ScriptCommand::Execute("this is not lua", "console"));
  EXPECT_TRUE(log.Contains("console"));
  EXPECT_FALSE(ScriptCommand::Execute("error({})"));
  EXPECT_TRUE(log.Contains("not a string"));
  // Turning this error value into text runs script code that loops for ever, so the limits must
  // also hold while the error is being reported.
  EXPECT_FALSE(ScriptCommand::Execute("error(setmetatable({}, {__tostring = function() while true do end end}))"));
}

TEST(ScriptCommandTest, WithoutAPlayerManagerOnlyPrintAndInitLuaExist) {
  // A manager left alive by another test would change which functions are registered, so the test
  // stops here if there is one.
  ASSERT_EQ(PlayerManager::Instance(), nullptr);
  LogCapture log;
  EXPECT_TRUE(ScriptCommand::Execute("initLua() print('hello', 3)"));
  EXPECT_TRUE(log.Contains("hello\t3"));
  EXPECT_FALSE(ScriptCommand::Execute("buyAnimal(1, 1)", "item 101"));
  EXPECT_TRUE(ScriptCommand::Execute("assert(setKeeper == nil and setTreeLevel == nil)"));
}

class ScriptHostFunctionTest : public ::testing::Test {
 protected:
  void SetUp() override { game_.Boot(); }
  // Valid only after SetUp has booted the game, since the instance is dereferenced unchecked.
  PlayerManager& pm() { return *PlayerManager::Instance(); }
  GameHarness game_{ZOOMIX_FIXTURES_DIR "/scene/content"};
};

TEST_F(ScriptHostFunctionTest, SetKeeperDoesWhatTheManagerDoesIncludingItsAchievement) {
  EXPECT_TRUE(ScriptCommand::Execute("setKeeper(0, 3)"));
  EXPECT_EQ(pm().PlayerZones()[0].gardenerLevel, 3);
  // The achievement step shows that the call went through the manager's own logic and did not just
  // write the level.
  EXPECT_EQ(AchievementManager::Instance()->GetAchievementStep("AC25"), 1u);
}

TEST_F(ScriptHostFunctionTest, EveryLevelFunctionReachesTheRecord) {
  // The levels 2, 3, 4 and 5 all differ, so a function that wrote to the wrong field would show.
  // Zone and world numbers count from 0 and index the records directly.
  EXPECT_TRUE(ScriptCommand::Execute(
      "setspawntime(0, 2) setspawnquality(1, 3) setJailLevel(0, 4) setTreeLevel(2, 5) buyAnimal(3, 1)"));
  EXPECT_EQ(pm().PlayerZones()[0].spawnTimeLevel, 2);
  EXPECT_EQ(pm().PlayerZones()[1].spawnQualityLevel, 3);
  EXPECT_EQ(pm().PlayerZones()[0].jailQualityLevel, 4);
  EXPECT_EQ(pm().AccountWorldDatas()[2].TreeLevel, 5);
  ASSERT_NE(pm().GetAccountAnimalData(3, 1), nullptr);
}

TEST_F(ScriptHostFunctionTest, BadArgumentsAndUndeliverableCallsAreScriptErrors) {
  // The first four fail on the arguments: a fraction, a whole number too big for 32 bits (cut down
  // to 32 bits, 2^40 would pass as 0), a non-numeric string and a missing value. The last three
  // are well formed but name a zone, world or animal that the game cannot serve.
  for (const char* script : {"setKeeper(0, 1.5)", "setKeeper(0, 2^40)", "setKeeper('a', 1)", "setKeeper(0)",
                             "setKeeper(5, 1)", "setTreeLevel(99, 1)", "buyAnimal(42, 1)"}) {
    EXPECT_FALSE(ScriptCommand::Execute(script, "test")) << script;
  }
  // Zone 0 keeps its starting level, so none of the refused calls left a partial change there.
  EXPECT_EQ(pm().PlayerZones()[0].gardenerLevel, 0);
}

}  // namespace
}  // namespace zoomix
