// Log listeners, the seeded generator's ranges, and Event listener removal while invoking.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace zoomix {
namespace {

TEST(LogTest, ListenersHearEveryTypeAndMayRemoveThemselves) {
  Log::SetEcho(false);
  std::vector<std::string> heard;
  // The listener captures this variable by reference. Its value is set only when AddListener
  // returns, and the listener first reads it at the "stop" message.
  std::uint64_t self = 0;
  self = Log::AddListener([&](const std::string& m, const std::string& stack, LogType t) {
    // An entry is the number of the type, the message and the stack run together, so an Exception
    // "d" with the stack "Game.cpp:10" reads "3dGame.cpp:10".
    heard.push_back(std::to_string(static_cast<int>(t)) + m + stack);
    // Removing itself during a message must not make the next listener miss it: "0stop" is
    // followed by "other:stop", and only "after" is heard by the other one alone.
    if (m == "stop") Log::RemoveListener(self);
  });
  const std::uint64_t other = Log::AddListener([&](const std::string& m, const std::string&, LogType) {
    heard.push_back("other:" + m);
  });
  Log::Info("a");
  Log::Warning("b");
  Log::Error("c");
  Log::Write(LogType::Exception, "d", "Game.cpp:10");
  Log::Info("stop");
  Log::Info("after");
  Log::RemoveListener(other);
  Log::Info("nobody");
  EXPECT_EQ(heard, (std::vector<std::string>{"0a", "other:a", "1b", "other:b", "2c", "other:c", "3dGame.cpp:10",
                                             "other:d", "0stop", "other:stop", "other:after"}));
}

TEST(RandomTest, SameSeedSameSequence) {
  Random::InitState(1234);
  std::vector<float> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Value());
  Random::InitState(1234);
  // The values are compared exactly, since the same seed must repeat the sequence bit for bit.
  for (float v : first) EXPECT_EQ(Random::Value(), v);
  Random::InitState(1235);
  EXPECT_NE(Random::Value(), first[0]);
}

TEST(RandomTest, RangesKeepTheirBounds) {
  Random::InitState(99);
  std::set<int> seen;
  float lo = 1.0f, hi = 0.0f;
  // With this many draws a uniform generator misses the lowest or highest thousandth only about
  // twice in a billion times. The fixed seed makes the outcome the same on each run.
  for (int i = 0; i < 20000; ++i) {
    // The upper bound is left out for ints but allowed for floats, hence the different checks on v
    // and f.
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
    const float f = Random::Range(5.0f, 6.0f);
    ASSERT_GE(f, 5.0f);
    ASSERT_LE(f, 6.0f);
    const float u = Random::Value();
    lo = std::min(lo, u);
    hi = std::max(hi, u);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
  // An empty range and a reversed one both give the first argument: 4 for {4, 4} and 7 for {7, 3}.
  for (const auto& [min, max] : std::vector<std::pair<int, int>>{{4, 4}, {7, 3}}) EXPECT_EQ(Random::Range(min, max), min);
  EXPECT_FLOAT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
  const int wide = Random::Range(INT32_MIN, INT32_MAX);  // the span does not overflow
  EXPECT_LT(wide, INT32_MAX);
}

TEST(EventTest, RemovalAndAdditionDuringInvoke) {
  Event<int> e;
  std::vector<std::string> calls;
  ListenerId second = 0;
  e.AddListener([&](int v) {
    calls.push_back("first " + std::to_string(v));
    // The second listener is removed before its turn in the same Invoke and must not be called.
    e.RemoveListener(second);
    // A listener added during an Invoke has to wait for a later one, so "late 1" does not appear.
    e.AddListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
  });
  second = e.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  // This also drops the listener added during the first Invoke, so Invoke(2) calls nobody and the
  // list of calls stays at one.
  e.RemoveAllListeners();
  e.Invoke(2);
  EXPECT_EQ(e.ListenerCount(), 0u);
  EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace zoomix
