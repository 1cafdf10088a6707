// The game's command line: good lines parse into their options; every bad value is refused with
// exit code 2 and one line naming the option.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/LaunchOptions.h"

namespace zoomix {
namespace {

// Feeds argument lists to ParseLaunchOptions and checks what comes back: the run flag, the parsed
// options, the exit code and the message. Parse puts a program name in slot 0, as main's argv has
// it, so the arguments under test start at index 1. A good line gives run true; help and refused
// lines both give run false and are told apart by the exit code, 0 against 2.
LaunchParseResult Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"zoomix"};
  argv.insert(argv.end(), args.begin(), args.end());
  return ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(LaunchOptionsTest, GoodCommandLinesParse) {
  // The values sit on edges: 4294967295 is the largest 32-bit unsigned seed, "-86400" starts with
  // a dash yet must be read as a value, and "out.PNG" shows that the extension may be in capitals.
  const LaunchParseResult r = Parse({"--data-dir", "/tmp/zoomix-new-folder", "--content", ZOOMIX_CONTENT_DIR "/..",
                                     "--headless", "--seconds", "2.5", "--frames", "120", "--screenshot", "out.PNG",
                                     "--seed", "4294967295", "--clock-offset", "-86400", "--lang", "pt-BR",
                                     "--backend", "http://127.0.0.1:8080"});
  ASSERT_TRUE(r.run) << r.message;
  EXPECT_TRUE(r.options.headless);
  EXPECT_DOUBLE_EQ(r.options.seconds, 2.5);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 4294967295u);
  EXPECT_DOUBLE_EQ(r.options.clockOffsetSeconds, -86400.0);
  EXPECT_EQ(r.options.lang, "pt-BR");

  // The folder after this option may be left out: alone, it sets the flag and leaves the folder
  // empty.
  const LaunchParseResult check = Parse({"--check-content"});
  ASSERT_TRUE(check.run);
  EXPECT_TRUE(check.options.checkContent);
  EXPECT_TRUE(check.options.checkContentDir.empty());
  EXPECT_EQ(Parse({"--check-content", ZOOMIX_FIXTURES_DIR}).options.checkContentDir, ZOOMIX_FIXTURES_DIR);
  EXPECT_FALSE(Parse({}).options.checkContent);
}

TEST(LaunchOptionsTest, BadValuesAreRefusedWithOneLineNamingTheOption) {
  struct Case {
    // The arguments after the program name; option is the text that the refusal message must
    // contain.
    std::vector<const char*> args;
    const char* option;
  };
  // Some of these are well-formed numbers refused for their range: 4294967296 is one above the
  // largest seed, and 1e300 is finite but too large an offset. One "--seconds" ends the line with
  // no value, and the data folder case passes a plain file. A stray word is named by itself, as
  // there is no option to name.
  const std::vector<Case> cases = {
      {{"--seconds", "abc"}, "--seconds"},
      {{"--seconds", "-1"}, "--seconds"},
      {{"--seconds", "0"}, "--seconds"},
      {{"--seconds", "nan"}, "--seconds"},
      {{"--seconds", "inf"}, "--seconds"},
      {{"--seconds", "5s"}, "--seconds"},
      {{"--seconds"}, "--seconds"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "99999999999999999999"}, "--frames"},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12x"}, "--seed"},
      {{"--clock-offset", "1e300"}, "--clock-offset"},
      {{"--clock-offset", "soon"}, "--clock-offset"},
      {{"--screenshot", "shot.jpg"}, "--screenshot"},
      {{"--screenshot", ".png"}, "--screenshot"},
      {{"--lang", "e"}, "--lang"},
      {{"--lang", "en;rm"}, "--lang"},
      {{"--backend", "ftp://host"}, "--backend"},
      {{"--backend", "http://"}, "--backend"},
      {{"--backend", "http://host name"}, "--backend"},
      {{"--content", "/no/such/folder"}, "--content"},
      {{"--data-dir", ZOOMIX_FIXTURES_DIR "/scene/truncated_PlayerData.json"}, "--data-dir"},
      {{"--check-content", "/no/such/folder"}, "--check-content"},
      {{"--no-such-option"}, "--no-such-option"},
      {{"stray"}, "stray"},
  };
  for (const Case& c : cases) {
    // Built by hand because Parse takes an initializer_list, which cannot be made from a vector.
    std::vector<const char*> argv{"zoomix"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const LaunchParseResult r = ParseLaunchOptions(static_cast<int>(argv.size()), argv.data());
    EXPECT_FALSE(r.run) << c.args[0];
    EXPECT_EQ(r.exitCode, 2) << c.args[0];
    EXPECT_NE(r.message.find(c.option), std::string::npos) << r.message;
    EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
  }
}

TEST(LaunchOptionsTest, HelpExitsWithZero) {
  const LaunchParseResult r = Parse({"--help"});
  EXPECT_FALSE(r.run);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.message.find("--data-dir"), std::string::npos);
}

#ifdef ZOOMIX_DEV_TOOLS
TEST(LaunchOptionsTest, RunScriptWantsAnExistingFile) {
  EXPECT_EQ(Parse({"--run-script", "/no/such/script.lua"}).exitCode, 2);
  // The file exists but holds no script, so parsing checks only that it is there.
  const LaunchParseResult r = Parse({"--run-script", ZOOMIX_FIXTURES_DIR "/scene/truncated_PlayerData.json"});
  EXPECT_TRUE(r.run) << r.message;
}
#endif

}  // namespace
}  // namespace zoomix
