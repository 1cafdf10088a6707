// Files, Paths, Prefs and Resources against a fresh temporary folder per test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/FileWriteQueue.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"

namespace zoomix {
namespace {
namespace fs = std::filesystem;

// Each test gets its own temporary folder with the data folder beneath it, and logged errors are
// collected so that tests can count them. Plain files go directly into dir, which is why "data"
// shows up in its listings.
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // mkdtemp replaces the trailing X characters in place, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/zoomix-core-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    Paths::SetDataDir(dir + "/data");
    // Prefs are held in memory, so they are reloaded once the folder is set; otherwise values from
    // an earlier test would carry over.
    Prefs::Reload();
    listener = Log::AddListener([this](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Error) errors.push_back(m);
    });
  }
  void TearDown() override {
    // The listener captures this, so it has to go before the fixture is destroyed.
    Log::RemoveListener(listener);
    Paths::SetDataDir("");
    fs::remove_all(dir);
  }
  std::vector<std::string> Listing(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory iteration has no defined order; sorting lets tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir;
  std::vector<std::string> errors;
  std::uint64_t listener = 0;
};

TEST_F(StorageTest, WriteAtomicallyReplacesKeepsBackupAndLeavesNoTemporaries) {
  const std::string path = dir + "/save.json";
  ASSERT_TRUE(Files::WriteAtomically(path, "one", true));
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"data", "save.json"}));  // no backup of nothing
  ASSERT_TRUE(Files::WriteAtomically(path, "two", true));
  ASSERT_TRUE(Files::WriteAtomically(path, "three", false));
  EXPECT_EQ(Files::ReadAllText(path), "three");
  // The backup holds what the last write with backup replaced: "two" replaced "one". Writing
  // "three" without backup left it alone, so "two" is kept nowhere.
  EXPECT_EQ(Files::ReadAllText(path + ".bak"), "one");
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"data", "save.json", "save.json.bak"}));

  std::string error;
  // The parent folder is not created for the caller; the write fails and the error text names the
  // path.
  EXPECT_FALSE(Files::WriteAtomically(dir + "/missing/x.json", "x", true, &error));
  EXPECT_NE(error.find("missing"), std::string::npos);
  fs::create_directory(dir + "/adir");
  EXPECT_FALSE(Files::WriteAtomically(dir + "/adir", "x", false, &error));  // cannot replace a folder
  // The failed writes must clean up too: the listing gains only the folder made by the test.
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"adir", "data", "save.json", "save.json.bak"}));
}

TEST_F(StorageTest, PlainFileOperations) {
  const std::string a = dir + "/a.txt";
  EXPECT_FALSE(Files::ReadAllText(a).has_value());
  // The non-ASCII bytes and the newline must come back unchanged, so reading and writing do no
  // text conversion.
  ASSERT_TRUE(Files::WriteAllText(a, "h\xC3\xA9llo\n"));
  EXPECT_EQ(Files::ReadAllText(a), "h\xC3\xA9llo\n");
  EXPECT_TRUE(Files::Rename(a, dir + "/b.txt"));
  EXPECT_FALSE(Files::Exists(a));
  EXPECT_TRUE(Files::Delete(dir + "/b.txt"));
  // Deleting a file that is already gone reports false, so the result tells whether something was
  // removed.
  EXPECT_FALSE(Files::Delete(dir + "/b.txt"));
  EXPECT_TRUE(Files::CreateDirectories(dir + "/x/y/z"));
  EXPECT_FALSE(Files::ReadAllText(dir + "/x").has_value());  // a folder is not a text
}

TEST_F(StorageTest, DataDirFollowsSettingThenXdgThenHome) {
  EXPECT_EQ(Paths::DataDir(), dir + "/data");
  EXPECT_TRUE(fs::is_directory(dir + "/data"));  // created on first use
  EXPECT_EQ(Paths::InData("prefs.json"), dir + "/data/prefs.json");

  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because setenv and unsetenv may invalidate the pointers getenv returned.
  // The old pointers are used afterwards only to tell whether a variable was set.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  Paths::SetDataDir("");
  setenv("XDG_DATA_HOME", (dir + "/xdg").c_str(), 1);
  EXPECT_EQ(Paths::DataDir(), dir + "/xdg/zoomix");
  EXPECT_TRUE(fs::is_directory(dir + "/xdg/zoomix"));
  Paths::SetDataDir("");
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", (dir + "/home").c_str(), 1);
  EXPECT_EQ(Paths::DataDir(), dir + "/home/.local/share/zoomix");
  // If the variable was not set at the start, the unsetenv above has already left it that way.
  if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(StorageTest, PrefsAreTypedAndSurviveSaveAndReload) {
  Prefs::SetInt("first_play", 1);
  Prefs::SetFloat("volume", 0.5f);
  Prefs::SetString("lang", "en");
  struct Read {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Reads each key as all three types. A read of another type gives the default and does not
  // convert: "first_play" is 1 as an int but -1.0 as a float. Running it again after the reload
  // shows that the types survive the file.
  const auto check = [](const char* when) {
    for (const Read& r : {Read{"first_play", 1, -1.0f, "d"}, Read{"volume", -1, 0.5f, "d"},
                          Read{"lang", -1, -1.0f, "en"}, Read{"missing", -1, -1.0f, "d"}}) {
      EXPECT_EQ(Prefs::GetInt(r.key, -1), r.asInt) << r.key << " " << when;
      EXPECT_FLOAT_EQ(Prefs::GetFloat(r.key, -1.0f), r.asFloat) << r.key << " " << when;
      EXPECT_EQ(Prefs::GetString(r.key, "d"), r.asString) << r.key << " " << when;
    }
  };
  check("in memory");
  Prefs::Save();
  Prefs::Reload();
  check("after reload");
  const auto saved = nlohmann::json::parse(*Files::ReadAllText(Paths::InData("prefs.json")));
  // 0.5 is exact in both float and double, so comparing the JSON for equality works; a value such
  // as 0.1 would differ after widening.
  EXPECT_EQ(saved, (nlohmann::json{{"first_play", 1}, {"volume", 0.5}, {"lang", "en"}}));

  Prefs::DeleteKey("lang");
  EXPECT_FALSE(Prefs::HasKey("lang"));
  Prefs::Reload();  // unsaved changes are dropped
  EXPECT_TRUE(Prefs::HasKey("lang"));
  Prefs::DeleteAll();
  Prefs::Save();
  Prefs::Reload();
  EXPECT_FALSE(Prefs::HasKey("first_play"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(StorageTest, BrokenPrefsFileIsSetAsideWithAnError) {
  // One text is cut off and does not parse; the other is valid JSON but an array, not an object.
  // Both must be treated as broken.
  for (const std::string broken : {"{\"volume\": 0.5,", "[1, 2]"}) {
    // Starts each round with an empty folder, so the file set aside in the first round does not
    // add to the count of the second.
    fs::remove_all(dir + "/data");
    fs::create_directories(dir + "/data");
    errors.clear();
    ASSERT_TRUE(Files::WriteAllText(Paths::InData("prefs.json"), broken));
    Prefs::Reload();
    // After a broken file the prefs are empty: even the readable "volume" in the cut-off text is
    // not rescued, and the default is returned.
    EXPECT_EQ(Prefs::GetFloat("volume", 1.0f), 1.0f);
    ASSERT_EQ(errors.size(), 1u) << broken;
    EXPECT_NE(errors[0].find("prefs.json"), std::string::npos);
    Prefs::SetInt("x", 1);
    Prefs::Save();
    FileWriteQueue::Flush();  // the save is made off the frame; the listing below reads no file
    const auto names = Listing(dir + "/data");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "prefs.json");
    // rfind with position 0 can only match at the start, so this is a prefix test; the rest of the
    // name is left open.
    EXPECT_EQ(names[1].rfind("prefs.json.broken-", 0), 0u) << names[1];
    EXPECT_EQ(Files::ReadAllText(dir + "/data/" + names[1]), broken);  // kept as it was
  }
}

TEST_F(StorageTest, ResourcesResolveExtensionsInsideTheContentFolder) {
  const std::string content = dir + "/content";
  fs::create_directories(content + "/Worlds");
  Files::WriteAllText(content + "/animalData.json", "[json]");
  Files::WriteAllText(content + "/localize.tsv", "tsv");
  Files::WriteAllText(content + "/notes.txt", "txt");
  // Shares its stem with notes.txt, to show that an exact name wins over one with an added
  // extension.
  Files::WriteAllText(content + "/notes", "bare");
  Files::WriteAllText(content + "/Worlds/BG1.json", "bg");
  // This file really exists just outside the content folder, so an empty result for "../secret"
  // means the name was refused, not that nothing was there.
  Files::WriteAllText(dir + "/secret.txt", "outside");
  // The content folder is shared by the whole process, so it is put back at the end for later
  // tests.
  const std::string oldContent = Paths::ContentDir();
  Paths::SetContentDir(content);
  struct Case {
    const char* name;
    std::optional<std::string> text;
  };
  const Case cases[] = {{"animalData", "[json]"}, {"localize", "tsv"}, {"notes", "bare"}, {"Worlds/BG1", "bg"},
                        {"nothing", std::nullopt}, {"../secret", std::nullopt}, {"Worlds/../../secret", std::nullopt},
                        {"/etc/passwd", std::nullopt}, {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(Resources::LoadText(c.name), c.text) << c.name;
  // The two names with "..", the absolute path and the empty name make four. "nothing" gives no
  // text either, but logs no error.
  EXPECT_EQ(errors.size(), 4u);  // the refused names, not the missing one
  EXPECT_TRUE(Resources::TextExists("animalData"));
  EXPECT_EQ(Resources::TextPath("localize"), content + "/localize.tsv");
  Paths::SetContentDir(oldContent);
}

}  // namespace
}  // namespace zoomix
