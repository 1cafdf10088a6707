// The local ad networks' settings: keys of a file override the values before them; each bad key is
// reported with the file and the key and keeps its old value; the data folder's file wins over the
// content defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "platform/ads/AdsSettings.h"

namespace zoomix::test {
namespace {

namespace fs = std::filesystem;

// Turns settings text into an AdsSettings value and compares both the values and the complaints.
// The table calls Apply on a fresh object with no file behind the name it passes. The next case
// writes two real files, points Paths at their folders and runs Load while a Log listener collects
// the errors. Paths and Log are shared by the whole process, so that case has to undo its changes
// before it ends.
TEST(AdsSettingsTest, KeysOverrideAndProblemsNameTheFileAndTheKey) {
  struct Case {
    const char* what;
    const char* text;
    // Expected after Apply. A key that is absent or refused leaves the default, so the untouched
    // pattern in the table is 15, 1, 1, 0.
    float videoSeconds, firstFill, firstLoad, secondFail;
    // Compared as a whole list, so order counts: problems are expected in key-name order, not text
    // order. The out-of-range text starts with videoSeconds, yet its problem comes last. A key
    // such as "_about" adds none.
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"every key", R"({"videoSeconds": 3, "firstNetwork": {"fillRate": 0, "loadSeconds": 5}, "secondNetwork": {"failRate": 1}, "_about": "notes"})",
       3, 0, 5, 1, {}},
      {"nothing", "{}", 15, 1, 1, 0, {}},
      {"out of range and wrong kinds",
       R"({"videoSeconds": 0, "firstNetwork": {"fillRate": 1.5, "loadSeconds": "2"}, "secondNetwork": 7})", 15, 1, 1, 0,
       {"f.json: firstNetwork.fillRate: wants a number from 0 to 1, not 1.5",
        "f.json: firstNetwork.loadSeconds: wants a number",
        "f.json: secondNetwork: wants an object of fillRate, loadSeconds and failRate",
        "f.json: videoSeconds: wants a number from 1 to 600, not 0"}},
      {"a typo", R"({"firstNetwork": {"fillrate": 0}, "videoSecs": 2})", 15, 1, 1, 0,
       {"f.json: firstNetwork.fillrate: unknown key", "f.json: videoSecs: unknown key"}},
      {"good keys beside a bad one", R"({"videoSeconds": -1, "firstNetwork": {"loadSeconds": 0.25}})", 15, 1, 0.25f, 0,
       {"f.json: videoSeconds: wants a number from 1 to 600, not -1"}},
      {"not JSON", R"({"videoSeconds": )", 15, 1, 1, 0, {"f.json: not valid JSON"}},
      {"not an object", "[1, 2]", 15, 1, 1, 0, {"f.json: wants a JSON object"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdsSettings s;
    EXPECT_EQ(AdsSettings::Apply(s, c.text, "f.json"), c.problems);
    EXPECT_FLOAT_EQ(s.videoSeconds, c.videoSeconds);
    EXPECT_FLOAT_EQ(s.firstNetwork.fillRate, c.firstFill);
    EXPECT_FLOAT_EQ(s.firstNetwork.loadSeconds, c.firstLoad);
    EXPECT_FLOAT_EQ(s.secondNetwork.failRate, c.secondFail);
  }
}

TEST(AdsSettingsTest, DataFolderFileOverridesTheContentDefaultsAndBadFilesAreLogged) {
  Log::SetEcho(false);
  const fs::path root = fs::temp_directory_path() / ("zoomix-ads-settings-" + std::to_string(::getpid()));
  fs::create_directories(root / "content");
  fs::create_directories(root / "data");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before Load reads it.
  std::ofstream(root / "content" / "ads.json") << R"({"videoSeconds": 20, "secondNetwork": {"loadSeconds": 4}})";
  std::ofstream(root / "data" / "ads.json") << R"({"videoSeconds": 2, "secondNetwork": {"fillRate": 2}})";
  const std::string oldContent = Paths::ContentDir();
  Paths::SetContentDir((root / "content").string());
  Paths::SetDataDir((root / "data").string());
  std::vector<std::string> errors;
  // The listener holds a reference to the local errors vector, so it must be removed before that
  // vector goes out of scope.
  const auto listener = Log::AddListener([&errors](const std::string& m, const std::string&, LogType type) {
    if (type == LogType::Error) errors.push_back(m);
  });

  const AdsSettings s = AdsSettings::Load();

  Log::RemoveListener(listener);
  Paths::SetContentDir(oldContent);
  Paths::SetDataDir("");
  fs::remove_all(root);
  EXPECT_FLOAT_EQ(s.videoSeconds, 2);                 // the data folder wins
  EXPECT_FLOAT_EQ(s.secondNetwork.loadSeconds, 4);    // the content file's value stays
  EXPECT_FLOAT_EQ(s.secondNetwork.fillRate, 1);       // a bad value keeps what was there
  // Exactly one error: overriding videoSeconds from 20 to 2 is normal and must not be logged.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("data/ads.json: secondNetwork.fillRate"), std::string::npos) << errors[0];
}

TEST(AdsSettingsTest, ShippedContentFileIsClean) {
  AdsSettings s;
  const auto text = [] {
    std::ifstream in(ZOOMIX_CONTENT_DIR "/ads.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // A missing file also reads as empty text, so this stops the test before Apply could give a
  // misleading result.
  ASSERT_FALSE(text.empty());
  EXPECT_TRUE(AdsSettings::Apply(s, text, "content/ads.json").empty());
}

}  // namespace
}  // namespace zoomix::test
