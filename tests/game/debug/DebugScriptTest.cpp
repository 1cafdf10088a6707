// The developer console on the fixture game: "Submit" lists the script before what it prints, the
// collapse toggle hides a message equal to the one before, the console hears the log only while
// enabled, the back-quote key shows it, and shown it draws over the game and keeps presses on its
// window from the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlRenderDevice.h"
#include "tests/support/GameHarness.h"

#include "engine/debug/DebugUi.h"
#include "game/debug/DebugScript.h"

namespace zoomix {
namespace {

std::vector<std::string> MessagesFrom(const DebugScript& console, std::size_t first) {
  std::vector<std::string> out;
  for (std::size_t i = first; i < console.logs.size(); ++i) out.push_back(console.logs[i].message);
  return out;
}

class DebugScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();  // no key left down by an earlier test
    game.Boot();
    Application::InstallSystems();  // key input reaches the console
    console = game.Find<DebugScript>();
    ASSERT_NE(console, nullptr);
  }

  GameHarness game{ZOOMIX_FIXTURES_DIR "/scene/content"};
  DebugScript* console = nullptr;
};

TEST_F(DebugScriptTest, SubmitListsTheScriptFirstThenWhatItPrintsOrItsError) {
  struct Case {
    const char* script;
    const char* second;
    LogType secondType;
  };
  for (const Case& c : {Case{"print(\"zebra\")", "zebra", LogType::Log},
                        Case{"print(\"a\" .. 1)", "a1", LogType::Log}}) {
    const std::size_t before = console->logs.size();
    console->scriptText = c.script;
    console->Submit();
    const std::vector<std::string> added = MessagesFrom(*console, before);
    ASSERT_EQ(added.size(), 2u) << c.script;
    EXPECT_EQ(added[0], c.script);
    EXPECT_EQ(added[1], c.second);
    EXPECT_EQ(console->logs[before + 1].type, c.secondType);
  }
  // A broken script is listed, then its error, in the error colour.
  const std::size_t before = console->logs.size();
  console->scriptText = "buyAnimal(";
  console->Submit();
  ASSERT_GE(console->logs.size(), before + 2);
  EXPECT_EQ(console->logs[before].message, "buyAnimal(");
  EXPECT_EQ(console->logs[before + 1].type, LogType::Error);
  EXPECT_EQ(DebugScript::ColorOf(console->logs[before + 1].type), Color(1, 0, 0));
  EXPECT_EQ(DebugScript::ColorOf(LogType::Log), Color::white());
}

TEST_F(DebugScriptTest, CollapseHidesAMessageEqualToThePreviousOne) {
  console->logs.clear();
  for (const char* m : {"a", "a", "b", "a", "a", "a"}) console->HandleLog(m, "", LogType::Log);
  console->HandleLog("b", "", LogType::Warning);  // equal text of another type is still a repeat
  console->HandleLog("b", "", LogType::Error);
  auto messages = [&] {
    std::string joined;
    for (const DebugScript::LogEntry* e : console->VisibleEntries()) joined += e->message;
    return joined;
  };
  EXPECT_EQ(messages(), "aabaaabb");
  console->collapse = true;
  EXPECT_EQ(messages(), "aba" "b");
  EXPECT_EQ(console->logs.size(), 8u);  // collapse hides, it keeps every entry
}

// A script printing in a loop, or any chatty part of the game, cannot grow the console without bound.
TEST_F(DebugScriptTest, TheListKeepsTheNewestEntriesEachCut) {
  console->scriptText = "for i = 1, 3 * 2000 do print('line ' .. i) end";
  console->Submit();
  ASSERT_EQ(console->logs.size(), DebugScript::kMaxEntries);
  EXPECT_EQ(console->logs.back().message, "line 6000");
  EXPECT_EQ(console->logs.front().message, "line " + std::to_string(6001 - DebugScript::kMaxEntries));
  console->HandleLog(std::string(100000, 'y'), "", LogType::Warning);
  EXPECT_EQ(console->logs.size(), DebugScript::kMaxEntries);
  EXPECT_EQ(console->logs.back().message.substr(0, DebugScript::kMaxMessageBytes),
            std::string(DebugScript::kMaxMessageBytes, 'y'));
  EXPECT_NE(console->logs.back().message.find("bytes cut"), std::string::npos);
  EXPECT_LT(console->logs.back().message.size(), DebugScript::kMaxMessageBytes + 40);
  EXPECT_EQ(console->logs.back().type, LogType::Warning);
}

TEST_F(DebugScriptTest, HearsTheLogOnlyWhileEnabled) {
  Log::Info("while enabled");
  ASSERT_FALSE(console->logs.empty());
  EXPECT_EQ(console->logs.back().message, "while enabled");
  console->SetEnabled(false);
  EXPECT_FALSE(console->listening());
  const std::size_t count = console->logs.size();
  Log::Warning("while disabled");
  EXPECT_EQ(console->logs.size(), count);
  console->SetEnabled(true);
  Log::Error("enabled again");
  EXPECT_EQ(console->logs.back().message, "enabled again");
  EXPECT_EQ(console->logs.back().type, LogType::Error);
  // A destroyed console is no longer called (the sanitizer would catch a call into freed memory).
  Destroy(&console->gameObject());
  game.Step(1.0f / 60.0f);
  Log::Info("after the console is gone");
}

TEST_F(DebugScriptTest, BackQuoteShowsAndHidesTheConsole) {
  EXPECT_FALSE(console->visible());
  Input::InjectKeyDown(KeyCode::BackQuote);
  game.Step(1.0f / 60.0f);
  EXPECT_TRUE(console->visible());
  Input::InjectKeyUp(KeyCode::BackQuote);
  Input::InjectKeyDown(KeyCode::BackQuote);
  game.Step(1.0f / 60.0f);
  EXPECT_FALSE(console->visible());
  Input::InjectKeyUp(KeyCode::BackQuote);
}

// The overlay drawn with the software renderer: nothing while hidden; shown, the console's window
// covers the game and a press on it does not reach the game, while a press beside it does.
TEST_F(DebugScriptTest, ShownItDrawsAboveTheGameAndTakesPressesOnItsWindow) {
  std::string error;
  auto device = SdlRenderDevice::CreateHeadless(540, 960, &error);
  ASSERT_NE(device, nullptr) << error;
  RenderDevice::SetCurrent(device.get());
  const long long framesBefore = DebugUi::framesRun();
  game.Step(2.0f / 60.0f);
  EXPECT_EQ(DebugUi::framesRun(), framesBefore);  // hidden: no overlay frames

  console->windowRect = Rect{20, 20, 500, 920};
  console->SetVisible(true);
  game.Step(2.0f / 60.0f);
  EXPECT_GT(DebugUi::framesRun(), framesBefore);
  RenderPipeline::RenderNow();
  SDL_Surface* pixels = device->ReadPixels();
  ASSERT_NE(pixels, nullptr);
  auto pixel = [&](int x, int y) {
    const auto* row = static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch;
    return std::vector<int>{row[x * 4], row[x * 4 + 1], row[x * 4 + 2]};
  };
  // The dark window body of the console differs from what the game drew at the same place
  // without it; outside the window the game's picture is unchanged.
  const std::vector<int> inside = pixel(270, 500);
  const std::vector<int> outside = pixel(5, 500);
  SDL_FreeSurface(pixels);
  console->SetVisible(false);
  game.Step(1.0f / 60.0f);
  RenderPipeline::RenderNow();
  pixels = device->ReadPixels();
  ASSERT_NE(pixels, nullptr);
  EXPECT_NE(pixel(270, 500), inside);
  EXPECT_EQ(pixel(5, 500), outside);
  SDL_FreeSurface(pixels);

  console->SetVisible(true);
  game.Step(2.0f / 60.0f);
  auto press = [&](int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SdlInput::Feed(e, 540, 960, 540, 960);
    game.Step(1.0f / 60.0f);
    const bool gameSawIt = Input::GetMouseButton(0);
    e.type = SDL_MOUSEBUTTONUP;
    SdlInput::Feed(e, 540, 960, 540, 960);
    game.Step(2.0f / 60.0f);
    return gameSawIt;
  };
  EXPECT_FALSE(press(270, 500));
  EXPECT_TRUE(press(5, 500));
  RenderDevice::SetCurrent(nullptr);
}

}  // namespace
}  // namespace zoomix
