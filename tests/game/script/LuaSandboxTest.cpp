// The sandbox against hostile scripts: every way Lua runs code or allocates stays inside the run's one
// budget. Finalizers are refused, library loops are charged whatever form their counts take, the
// collector cannot be tuned or run for free, the limit error cannot be swallowed, work a single VM
// instruction does ends at the deadline, print output is bounded, and an allocation Lua recovered by
// collecting is no failure. Every case must end quickly: a regression shows as a hang.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <lua.hpp>

#include "game/script/LuaSandbox.h"
#include "game/script/ScriptCommand.h"
#include "game/state/PlayerManager.h"
#include "tests/game/script/ScriptTestSupport.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

// Runs each script, which must fail with a log line naming `reason`. Unless the time limit is what
// is tested, the wall-clock watchdog is set far out, so a slow or busy machine (a sanitizer build
// on two cores running other tests) still sees the limit under test first.
void ExpectEachFailsWith(const std::vector<const char*>& scripts, const std::string& reason) {
  ScriptLimits limits = ScriptCommand::Limits();
  if (reason != "time limit") limits.maxMilliseconds = 120000;
  ScopedScriptLimits scoped(limits);
  for (const char* script : scripts) {
    LogCapture log;
    EXPECT_FALSE(ScriptCommand::Execute(script, "item 7")) << script;
    EXPECT_TRUE(log.Contains(reason)) << script << "\nlast line: " << (log.lines.empty() ? "" : log.lines.back());
  }
}

TEST(LuaSandboxTest, FinalizersAreRefusedSoNothingRunsOutsideTheBudget) {
  ExpectEachFailsWith({"setmetatable({}, {__gc = function() while true do end end})",
                       "setmetatable({}, {__gc = true})",  // a placeholder that could be replaced later
                       "setmetatable({}, {__gc = false})",
                       "getmetatable('').__gc = true setmetatable({}, getmetatable(''))"},
                      "__gc");
  // A __gc added after setmetatable is never called by Lua, so it may stay.
  EXPECT_TRUE(ScriptCommand::Execute(
      "local mt = {} local t = setmetatable({}, mt) mt.__gc = function() while true do end end\n"
      "t = nil collectgarbage()"));
}

TEST(LuaSandboxTest, LibraryLoopsAreChargedWhateverFormTheirCountsTake) {
  ExpectEachFailsWith(
      {
          "string.rep('', 2^50)",
          "string.rep('', '1e15')",
          "(''):rep(2^50)",
          "string.rep('', 2^50, '')",
          "table.insert(setmetatable({}, {__len = function() return 2^50 end}), 1, 0)",
          "table.insert(setmetatable({}, {__len = function() return '1125899906842624' end}), 1, 0)",
          "table.remove(setmetatable({}, {__len = function() return 2.0^50 end}), 1)",
          "table.move({}, 1, 2^50, 2)",
          "table.move({}, '1', '1e15', 2)",
          "table.unpack({}, 1, 2^40)",
          // Every element of concat comes from a library function, with no VM instruction between.
          "local t = setmetatable({}, {__len = rawlen}) getmetatable(t).__index = table.concat\n"
          "table.concat(t, '', 1, 2^40)",
          "table.concat(setmetatable({}, {__len = function() return 2^40 end, __index = function() return '' end}))",
          // Comparisons of long strings, and comparisons that read long numeric strings.
          "local s = string.rep('x', 1e6) local c = s:sub(1) local t = {} for i = 1, 1e5 do t[i] = i % 2 == 0 and s or c end\n"
          "table.sort(t)",
          "local s = string.rep('0', 1e6) .. '1' local t = {} for i = 1, 1e5 do t[i] = s end table.sort(t, math.max)",
          // A reader handing load the same megabyte forever.
          "local s = string.rep(' ', 1e6) load(function() return s end)",
          // Full collections of a large heap, one after another, asked for or forced by living at the
          // memory limit (each refused allocation makes Lua collect everything before it retries).
          "local t = {} for i = 1, 1e5 do t[i] = {} end while true do collectgarbage() end",
          "local k = {} for i = 1, 7200 do k[i] = string.rep('x', 1000) .. i end while true do local t = {} end",
          // Reading long numeric strings again and again.
          "local s = string.rep('0', 3e6) .. '1' while true do local _ = s + 0 end",
          "local s = string.rep('7', 3e6) while true do local _ = tonumber(s) end",
          "local a = string.rep('x', 3e6) local b = a:sub(1) while true do local _ = rawequal(a, b) end",
      },
      "instruction limit");
}

TEST(LuaSandboxTest, LibraryCallsBoundedByMemoryEndAtTheMemoryLimit) {
  ExpectEachFailsWith({"string.gsub(string.rep('x', 1e5), 'x', string.rep('%0', 500))",
                       "string.rep('x', 1e7, ',')",
                       "local t = setmetatable({}, {__index = type}) table.concat(t, '', 1, 2^21)"},
                      "memory limit");
}

TEST(LuaSandboxTest, CountingAndCollectingWorkButTheCollectorCannotBeTuned) {
  EXPECT_TRUE(ScriptCommand::Execute(
      "assert(collectgarbage('count') > 0 and collectgarbage('isrunning')) collectgarbage() collectgarbage('step')"));
  ExpectEachFailsWith({"collectgarbage('generational')", "collectgarbage('incremental', 0, 1000)",
                       "collectgarbage('setpause', 0)", "collectgarbage('setstepmul', 1000)", "collectgarbage('stop')"},
                      "not available");
}

TEST(LuaSandboxTest, TheLimitErrorCannotBeSwallowed) {
  ExpectEachFailsWith(
      {
          "while true do pcall(function() while true do end end) end",
          // A library loop that keeps calling pcall would otherwise go on after the limit.
          "local t = {} for i = 1, 1e5 do t[i] = function() while true do end end end table.sort(t, pcall)",
          "string.gsub(string.rep('x', 100), '.', function() pcall(function() while true do end end) end)",
          "xpcall(function() while true do end end, print)",
          "xpcall(function() while true do end end, function() while true do end end)",
          "local f = load(function() while true do end end)",
          "do local x <close> = setmetatable({}, {__close = function() while true do end end}) end",
      },
      "instruction limit");
}

// Work a single VM instruction does without calling anything is seen only by the deadline.
TEST(LuaSandboxTest, WorkInsideSingleInstructionsEndsAtTheDeadline) {
  ScriptLimits limits;
  limits.maxMilliseconds = 100;
  ScopedScriptLimits scoped(limits);
  ExpectEachFailsWith(
      {
          "local a = string.rep('x', 3e6) local b = a:sub(1) while true do local _ = (a == b) end",
          "local function g() end local function f(...) while true do g(...) end end f(table.unpack({}, 1, 1e5))",
          "local s = string.rep('0', 3e6) .. '1' while true do for i = 1, s do break end end",
      },
      "time limit");
}

TEST(LuaSandboxTest, PrintOutputIsCutPerLineAndPerRun) {
  const ScriptLimits& limits = ScriptCommand::Limits();
  {
    LogCapture log;
    EXPECT_TRUE(ScriptCommand::Execute("local s = string.rep('x', 2 * 1024 * 1024) for i = 1, 150 do print(s) end"));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines[0].substr(0, limits.maxPrintLineBytes), std::string(limits.maxPrintLineBytes, 'x'));
    EXPECT_NE(log.lines[0].find("bytes cut"), std::string::npos);
    EXPECT_LE(log.Bytes(), limits.maxPrintBytes + 64 * 100);  // the markers and one notice besides
    EXPECT_TRUE(log.Contains("print output of this script reached its limit"));
  }
  {
    LogCapture log;
    EXPECT_TRUE(ScriptCommand::Execute("print(('a'):rep(10), ('b'):rep(5000))"));
    ASSERT_EQ(log.lines.size(), 1u);
    const std::size_t bs = limits.maxPrintLineBytes - 11;
    EXPECT_EQ(log.lines[0], std::string(10, 'a') + "\t" + std::string(bs, 'b') + " [" + std::to_string(5000 - bs) +
                                " bytes cut]");
  }
  {
    // A print inside __tostring of another print's argument spends the same budget.
    LogCapture log;
    EXPECT_TRUE(ScriptCommand::Execute(
        "local t = setmetatable({}, {__tostring = function() print(string.rep('y', 4000)) return 'z' end})\n"
        "for i = 1, 2000 do print(t, string.rep('x', 4000)) end"));
    EXPECT_LE(log.Bytes(), limits.maxPrintBytes + 64 * 100);
  }
  // The budget belongs to one run: the next prints in full.
  LogCapture log;
  EXPECT_TRUE(ScriptCommand::Execute("print('again')"));
  EXPECT_TRUE(log.Contains("again"));
}

TEST(LuaSandboxTest, AnErrorMessageIsCutInTheLog) {
  LogCapture log;
  EXPECT_FALSE(ScriptCommand::Execute("error(string.rep('x', 4e6))", "item 3"));
  ASSERT_FALSE(log.lines.empty());
  EXPECT_LT(log.lines.back().size(), 2000u);
  EXPECT_NE(log.lines.back().find("bytes cut"), std::string::npos);
}

TEST(LuaSandboxTest, AnAllocationRecoveredByCollectingIsNoFailure) {
  // Each 3 MB string needs the previous one collected to fit under the 8 MB limit: some allocation is
  // refused, Lua collects and retries, and the script goes on.
  LogCapture log;
  EXPECT_TRUE(ScriptCommand::Execute(
      "for i = 1, 4 do local s = string.rep(string.char(64 + i), 3 * 1024 * 1024) end", "item 4"))
      << (log.lines.empty() ? "" : log.lines.back());
  // A memory error that reached the script stays a failure even when it was caught.
  EXPECT_FALSE(ScriptCommand::Execute("local ok = pcall(string.rep, 'x', 1 << 30) assert(ok == false)"));
}

TEST(LuaSandboxTest, DeepRecursionEndsWithAnError) {
  for (const char* script : {
           "local function f() return f() end f()",
           "local function f() f() end f()",
           "local t = setmetatable({}, {}) getmetatable(t).__index = function(t, k) return t[k] end local _ = t.x",
           "local s = setmetatable({}, {}) getmetatable(s).__tostring = function(x) return tostring(x) end print(s)",
           "local function f(s) return (s:gsub('.', f)) end f('ab')",
           "local function f() pcall(f) end f() error('done')",
       }) {
    LogCapture log;
    EXPECT_FALSE(ScriptCommand::Execute(script, "item 8")) << script;
  }
}

TEST(LuaSandboxTest, MetamethodLoopsAreCounted) {
  ExpectEachFailsWith(
      {
          "local t = setmetatable({}, {__index = function() while true do end end}) local _ = t.x",
          "local t = setmetatable({}, {__newindex = function() while true do end end}) t.x = 1",
          "local mt = {__eq = function() while true do end end} local _ = setmetatable({}, mt) == setmetatable({}, mt)",
          "local mt = {__lt = function() while true do end end} local _ = setmetatable({}, mt) < setmetatable({}, mt)",
          "local _ = setmetatable({}, {__concat = function() while true do end end}) .. 'x'",
          "setmetatable({}, {__call = function() while true do end end})()",
          "local _ = #setmetatable({}, {__len = function() while true do end end})",
          "tostring(setmetatable({}, {__tostring = function() while true do end end}))",
          "string.format('%s', setmetatable({}, {__tostring = function() while true do end end}))",
          "getmetatable('').__index = function() while true do end end local _ = ('x'):len()",
          "for _ in pairs(setmetatable({}, {__pairs = function() return function() return 1 end end})) do end",
      },
      "instruction limit");
  // The string metatable changed by one run is whole again in the next.
  EXPECT_TRUE(ScriptCommand::Execute("assert(('x'):upper() == 'X')"));
}

// The guards call the library on the script's own frame: errors still name the function and place,
// and the ordinary uses of every guarded function behave as in plain Lua.
TEST(LuaSandboxTest, GuardedLibrariesBehaveAsLuaDoes) {
  EXPECT_TRUE(ScriptCommand::Execute(
      "local ok, e = pcall(function() string.rep() end)\n"
      "assert(e:find(\"^console:1: bad argument #1 to 'rep'\"), e)\n"
      "assert(select(2, pcall(function() error('boom') end)):find('^console:3: boom'))\n"
      "local t = {3, 1, 2} table.sort(t) assert(table.concat(t, ',') == '1,2,3')\n"
      "table.sort(t, function(a, b) return a > b end) assert(table.concat(t) == '321')\n"
      "local n = 0 for k, v in pairs({a = 1, b = 2}) do n = n + v end assert(n == 3)\n"
      "for i, v in ipairs({5, 6}) do n = n + i * v end assert(n == 20)\n"
      "assert(select('#', table.unpack({1, 2, 3})) == 3 and select(-1, 1, 2) == 2)\n"
      "assert(tonumber('0x10') == 16 and '10' + 1 == 11 and math.max(1, 5, 2) == 5)\n"
      "local parts, i = {'return ', '4', '2'}, 0\n"
      "assert(load(function() i = i + 1 return parts[i] end)() == 42)\n"
      "assert(string.format('%5.1f|%q', 2.25, 'a') == '  2.2|\"a\"' and ('x'):byte() == 120)\n"
      "assert(string.unpack('i4', string.pack('i4', 7)) == 7 and string.char(104, 105) == 'hi')\n"
      "assert(rawequal(t, t) and #table.pack(1, 2) == 2 and math.random(1, 1) == 1)\n"
      "assert(#string.format('%99.99f', 1e308) > 300)\n"));
  // Widths past two digits are Lua's own error.
  EXPECT_FALSE(ScriptCommand::Execute("string.format('%1000d', 1)"));
}

// A host function of the sandbox used directly: it works while Run runs, and an interpreter runs once.
int gHostCalls = 0;
int CountingHost(lua_State* /*L*/) {
  ++gHostCalls;
  return 0;
}

TEST(LuaSandboxTest, HostFunctionsWorkOnlyDuringTheOneRun) {
  gHostCalls = 0;
  LuaSandbox sandbox(ScriptLimits{});
  ASSERT_TRUE(sandbox.valid());
  sandbox.Register("host", CountingHost);
  std::string error;
  EXPECT_TRUE(sandbox.Run("host() kept = host", "test", &error)) << error;
  EXPECT_EQ(gHostCalls, 1);
  EXPECT_FALSE(sandbox.Run("kept()", "test", &error));
  EXPECT_NE(error.find("already run"), std::string::npos);
  EXPECT_EQ(gHostCalls, 1);
}

class LuaSandboxHostTest : public ::testing::Test {
 protected:
  void SetUp() override { game_.Boot(); }
  std::int32_t Keeper() { return PlayerManager::Instance()->PlayerZones()[0].gardenerLevel; }
  GameHarness game_{ZOOMIX_FIXTURES_DIR "/scene/content"};
};

// The console runs scripts with no record restore behind it: what a failed script leaves must not
// reach the record later, when the interpreter closes.
TEST_F(LuaSandboxHostTest, NoScriptLeftoverChangesTheRecordAfterTheRun) {
  EXPECT_FALSE(ScriptCommand::Execute("setmetatable({}, {__gc = function() setKeeper(0, 6) end}) error('x')"));
  EXPECT_FALSE(ScriptCommand::Execute("setmetatable({}, {__gc = function() setKeeper(0, 6) end})"));
  EXPECT_FALSE(ScriptCommand::Execute("pcall(function() while true do end end) setKeeper(0, 5)"));
  EXPECT_EQ(Keeper(), 0);
}

TEST_F(LuaSandboxHostTest, GameFunctionCallsAreCharged) {
  ScopedGenerousDeadline deadline;  // the instruction limit is under test, not the watchdog
  LogCapture log;
  EXPECT_FALSE(ScriptCommand::Execute("for i = 1, 1e6 do setKeeper(0, 1) end", "item 9"));
  EXPECT_TRUE(log.Contains("instruction limit"));
  EXPECT_TRUE(ScriptCommand::Execute("setKeeper(0, 2) setKeeper(0, 3)"));
  EXPECT_EQ(Keeper(), 3);
}

}  // namespace
}  // namespace zoomix
