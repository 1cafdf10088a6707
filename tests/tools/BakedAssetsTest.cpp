// The baked assets against what the content and the game ask for: every picture name of the
// content tables (animals through the element naming rule, items, zone and world icons, jails,
// species avatars, one-page backgrounds, grounds, trees) and of the baker's own list of effect and
// interface pictures exists with a non-empty outline, read with the game's own atlas loader; every
// sound id and track of the audio list exists and decodes; and the baker itself refuses broken
// sources with a message naming the fault and bakes the same bytes twice.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/render/AtlasReader.h"
#include "engine/render/SpriteAtlas.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/AnimalTables.h"
#include "game/catalog/ItemTables.h"
#include "game/catalog/ZoneTables.h"
#include "game/localize/StateLanguage.h"
#include "tests/tools/BakerRun.h"

namespace zoomix {
namespace {

namespace fs = std::filesystem;
const std::string kAssets = ZOOMIX_BAKED_ASSETS_DIR;
const std::string kContent = ZOOMIX_CONTENT_DIR;

// A file that cannot be opened gives an empty string, not an error, so the failure shows up later,
// in the parser or in a check on its result.
std::string ReadText(const std::string& path) {
  std::ifstream f(path);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Loads the atlases once for the whole suite and shares them between its tests, which only read
// them. Each is stored under its file name without extension, so atlases/Effects.json is found as
// "Effects".
class BakedAtlases : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    atlases_ = new std::map<std::string, std::shared_ptr<SpriteAtlas>>();
    for (const auto& e : fs::directory_iterator(fs::path(kAssets) / "atlases")) {
      // The folder also holds the page images, such as Effects.png; the descriptions are what the
      // loader is given.
      if (e.path().extension() != ".json") continue;
      std::string error;
      auto atlas = SpriteAtlas::Load(e.path().string(), &error);
      ASSERT_NE(atlas, nullptr) << error;
      (*atlases_)[e.path().stem().string()] = atlas;
    }
  }
  static void TearDownTestSuite() {
    delete atlases_;
    // Cleared so that no dangling pointer is left when the suite is set up again, as a repeated
    // run does.
    atlases_ = nullptr;
  }

  // The picture must be in the named atlas with at least one outline path of 3+ points.
  static void ExpectPicture(const std::string& atlas, const std::string& name) {
    // A failed ASSERT returns from this helper and not from the calling test, so the caller's loop
    // goes on and one run can report several missing pictures.
    auto it = atlases_->find(atlas);
    ASSERT_NE(it, atlases_->end()) << "no atlas " << atlas;
    SpritePtr s = it->second->GetSprite(name);
    ASSERT_NE(s, nullptr) << "atlas " << atlas << " lacks picture " << name;
    ASSERT_FALSE(s->outline.empty()) << atlas << "/" << name << " has no outline";
    // Three points are the fewest that enclose an area.
    for (const auto& path : s->outline) EXPECT_GE(path.size(), 3u) << atlas << "/" << name;
  }

  // A world background: the one picture of backgrounds/<name>.json, on a page no larger than it
  // (plus the packer's padding), filling the 10.8 x 19.2 unit portrait view whatever its pixels.
  static void ExpectBackground(const std::string& name) {
    std::string error;
    // Loaded straight from its own page and dropped at the end of the check; it does not come from
    // the shared atlases.
    auto atlas = SpriteAtlas::Load(kAssets + "/backgrounds/" + name + ".json", &error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->spriteCount(), 1u) << name;
    SpritePtr bg = atlas->GetSprite(name);
    ASSERT_NE(bg, nullptr) << "backgrounds/" << name << " lacks picture " << name;
    EXPECT_FALSE(bg->outline.empty()) << name;
    EXPECT_NEAR(bg->size().x, 10.8f, 0.05f);
    EXPECT_NEAR(bg->size().y, 19.2f, 0.05f);
    EXPECT_LE(bg->texture->width(), bg->rect.w + 4) << name;
    EXPECT_LE(bg->texture->height(), bg->rect.h + 4) << name;
  }

  static std::map<std::string, std::shared_ptr<SpriteAtlas>>* atlases_;
};
std::map<std::string, std::shared_ptr<SpriteAtlas>>* BakedAtlases::atlases_ = nullptr;

TEST_F(BakedAtlases, EveryAnimalPictureInItsAtlasForEveryElement) {
  const auto animals = ParseAnimalDatas(ReadText(kContent + "/animalData.json"));
  // An empty table would let the loop below pass without checking a single picture.
  ASSERT_FALSE(animals.empty());
  // The order must follow the values of DecorType, because k both picks the atlas and is cast to
  // the element: k = 2 pairs Animals_ICE with the element of value 2.
  const char* elementAtlas[4] = {"Animals_FIRE", "Animals_THUNDER", "Animals_ICE", "Animals_BLADE"};
  for (const AnimalData& a : animals) {
    // Animals of levels 2 and 3 have one picture for each of the four elements, each in that
    // element's atlas. Animals of other levels have a single picture, in the common atlas.
    if (a.level == 2 || a.level == 3) {
      for (int k = 0; k < 4; ++k)
        ExpectPicture(elementAtlas[k], AnimalManager::GetSpriteName(a, static_cast<DecorType>(k)));
    } else {
      ExpectPicture("Animals", a.spriteName);
    }
  }
}

TEST_F(BakedAtlases, EveryItemPicture) {
  for (const ItemData& item : ParseItemsData(ReadText(kContent + "/ItemsData.json"))) ExpectPicture("Items", item.spriteName);
}

TEST_F(BakedAtlases, EveryWorldAndZonePicture) {
  const auto zones = ParseZoneData(ReadText(kContent + "/zoneData.json"));
  ASSERT_FALSE(zones.empty());
  for (const ZoneData& z : zones) {
    ExpectPicture("ZoneIcons", z.spriteNameIcon);
    for (const WorldData& w : z.WorldDatas) {
      ExpectPicture("WorldIcons", w.spriteNameIcon);
      ExpectPicture("Jails", w.spriteNameJail);
      ExpectBackground(w.spriteNameBG);
      ExpectPicture("Grounds", w.spriteName);
      // The field can hold several tree names in one string, so it is split and each name is
      // looked up by itself.
      for (const std::string& tree : SplitPieces(w.treeSpriteName)) ExpectPicture("Props", tree);
    }
  }
  // The zone manager loads "BG1" to "BG15" each from a page of its own, backgrounds/BG<n>, when
  // its world is first shown; none is in the atlases loaded at start.
  for (int i = 1; i <= 15; ++i) ExpectBackground("BG" + std::to_string(i));
  for (const auto& [name, atlas] : *atlases_) EXPECT_EQ(atlas->GetSprite("BG1"), nullptr) << name;
}

TEST_F(BakedAtlases, JailAvatarsForEverySpeciesAndTheTwoSpecialOnes) {
  // Many animals may share a species; the set reduces them to one lookup each.
  std::set<std::string> species;
  for (const AnimalData& a : ParseAnimalDatas(ReadText(kContent + "/animalData.json"))) species.insert(a.animalType.name);
  for (const std::string& s : species) ExpectPicture("Jails", s);
  ExpectPicture("Jails", "QUESTION");
  ExpectPicture("Jails", "DIAMOND");
}

TEST_F(BakedAtlases, EffectAndInterfacePictures) {
  std::vector<std::string> effects = {"BASKET", "SHADOW", "COIN", "DIAMOND_ICON", "REMOVER", "PARTICLE_COIN",
                                      "PARTICLE_DIAMOND", "PARTICLE_SPARKLE", "HOUSE"};
  // The comma puts both pushes into the loop body, so SMOKE_1 to SMOKE_6 and JAIL_BREAK_1 to
  // JAIL_BREAK_6 are all added. Frame numbers start at 1.
  for (int f = 1; f <= 6; ++f) effects.push_back("SMOKE_" + std::to_string(f)), effects.push_back("JAIL_BREAK_" + std::to_string(f));
  for (int f = 1; f <= 4; ++f) effects.push_back("OWL_FLY_" + std::to_string(f)), effects.push_back("KEEPER_WALK_" + std::to_string(f));
  for (int f = 1; f <= 3; ++f) effects.push_back("PAW_" + std::to_string(f));
  // Each element adds 6 attack frames and 4 jail hit frames, such as ATTACK_FIRE_1 and
  // JAIL_HIT_FIRE_1, which makes 40 names for the four.
  for (const char* tag : {"FIRE", "THUNDER", "ICE", "BLADE"}) {
    for (int f = 1; f <= 6; ++f) effects.push_back(std::string("ATTACK_") + tag + "_" + std::to_string(f));
    for (int f = 1; f <= 4; ++f) effects.push_back(std::string("JAIL_HIT_") + tag + "_" + std::to_string(f));
  }
  // HOUSE stands in the list with the effects but is looked up among the props.
  for (const std::string& e : effects) ExpectPicture(e == "HOUSE" ? "Props" : "Effects", e);
  for (const char* ui : {"BUTTON_PRIMARY", "BUTTON_SECONDARY", "BUTTON_DISABLED", "BUTTON_ROUND", "BUTTON_CLOSE", "PANEL",
                         "POPUP", "TAB_ON", "TAB_OFF", "ICON_ANIMALSHOP", "ICON_UPGRADESHOP", "ICON_DRESSINGROOM",
                         "ICON_DIAMONDSTORE", "ICON_ADS", "ICON_MENU", "COUNTER", "PROGRESS_BG", "PROGRESS_FILL", "STAR_GREY",
                         "STAR_YELLOW", "NOTIFY_DOT", "NEW_MARK", "WHEEL", "WHEEL_POINTER", "ICON_DOUBLE", "ICON_TIMER",
                         "TUTORIAL_HAND", "SHOWCASE_RAYS"})
    ExpectPicture("Interface", ui);
}

// The game reads the baked descriptions with its quick reader: each one must be read by it, with
// the same names, numbers and order as the full JSON parser gives.
TEST(BakedAtlasText, EveryDescriptionIsReadQuicklyAsTheFullParserReadsIt) {
  int read = 0;
  for (const char* folder : {"atlases", "backgrounds"}) {
    for (const auto& e : fs::directory_iterator(fs::path(kAssets) / folder)) {
      if (e.path().extension() != ".json") continue;
      const std::string text = ReadText(e.path().string());
      const auto quick = atlas_reader::Read(text);
      ASSERT_TRUE(quick.has_value()) << e.path();
      const nlohmann::json doc = nlohmann::json::parse(text);
      ASSERT_EQ(quick->image, doc.at("image").get<std::string>()) << e.path();
      // Checked before the loop, which walks both lists together and would otherwise index past
      // the end of the shorter one.
      ASSERT_EQ(quick->sprites.size(), doc.at("sprites").size()) << e.path();
      std::size_t i = 0;
      // The parser's objects iterate in alphabetical order of their keys. Matching by position
      // therefore also requires that the quick reader gives the pictures sorted by name.
      for (const auto& [name, node] : doc.at("sprites").items()) {
        const atlas_reader::SpriteText& s = quick->sprites[i++];
        ASSERT_EQ(s.name, name) << e.path();
        // Both sides are flattened into plain lists of numbers in the same order: rectangle,
        // pivot, outline points. A picture with a pivot and one outline of 4 points gives 4 + 2 +
        // 8 = 14 numbers.
        std::vector<float> want, got(s.rect, s.rect + 4);
        for (const auto& v : node.at("rect")) want.push_back(v.get<float>());
        // The pivot is optional in the description, and it is compared just where the description
        // has one.
        if (node.contains("pivot")) {
          for (const auto& v : node.at("pivot")) want.push_back(v.get<float>());
          got.insert(got.end(), s.pivot, s.pivot + 2);
        }
        for (const auto& path : node.value("outline", nlohmann::json::array())) {
          for (const auto& point : path) {
            want.push_back(point.at(0).get<float>());
            want.push_back(point.at(1).get<float>());
          }
        }
        for (const auto& path : s.outline) {
          for (const Vector2& p : path) {
            got.push_back(p.x);
            got.push_back(p.y);
          }
        }
        // Ends the test on unequal lengths, since the loop below uses the length of one list to
        // index both.
        ASSERT_EQ(got.size(), want.size()) << e.path() << " " << name;
        for (std::size_t k = 0; k < got.size(); ++k) {
          // Compares the bits and not the values, so even a last-digit rounding difference fails,
          // and 0.0 does not pass for -0.0.
          ASSERT_EQ(std::bit_cast<std::uint32_t>(got[k]), std::bit_cast<std::uint32_t>(want[k])) << e.path() << " " << name;
        }
      }
      ++read;
    }
  }
  // Guards against folders with few or no descriptions, where the loops would pass with little
  // checked. The fifteen pages BG1 to BG15 would not be enough by themselves.
  EXPECT_GT(read, 15);
}

TEST(BakedSounds, EverySoundIdAndTrackExistsAndDecodes) {
  const nlohmann::json index = nlohmann::json::parse(ReadText(kAssets + "/sounds/index.json"));
  // Maps a track id to its sounds, and each sound id to its entry in the index. If an id came
  // twice in one track, the later entry would replace the earlier.
  std::map<std::string, std::map<std::string, nlohmann::json>> tracks;
  for (const auto& t : index["tracks"])
    for (const auto& s : t["sounds"]) tracks[t["id"].get<std::string>()][s["id"].get<std::string>()] = s;
  const std::map<std::string, std::vector<std::string>> named = {
      {"BGM", {"BGM1", "BGM2", "BGM3", "INTROBGM1", "INTROBGM2", "INTROBGM3", "INTROBGM4"}},
      {"LOADINGBGM", {"LOADINGBGM1", "LOADINGBGM2", "LOADINGBGM3"}},
      {"SFX", {"BUTTON", "BUYANIMAL", "BUYUPGRADE", "ACHIVEMENTREWARD", "LUCKYWHEELREWARD", "IDLECOIN", "IDLECOINCOUNTUP",
               "INTROTAP", "LUCKYWHEEL", "LUCKYWHEELSTOP", "OPENBASKET", "SHOWCASE", "INTRO_FIRE_UP", "INTRO_FIRE_DOWN",
               "DIAMONDPOP"}}};
  // Indexing a track that is missing creates an empty one, so the count is 0 and the check fails
  // with the names instead of throwing.
  for (const auto& [track, ids] : named)
    for (const std::string& id : ids) EXPECT_TRUE(tracks[track].count(id)) << track << "/" << id;
  // For these tracks the number of different sound ids counts, not what they are called.
  for (const char* random : {"ANIMALTAP", "BLADEDOWN", "BLADEUP", "FIREDOWN", "FIREUP", "ICEDOWN", "ICEUP", "THUNDERDOWN",
                             "THUNDERUP", "MATCHANIMAL", "JAILDROP", "BASKETDROP", "OWLFLY"})
    EXPECT_GE(tracks[random].size(), 3u) << random << " needs at least three variants";
  // Goes through the whole index, so sounds that are not named above must decode too. Tracks
  // created empty by the lookups add nothing here.
  for (const auto& [track, sounds] : tracks) {
    for (const auto& [id, s] : sounds) {
      auto clip = AudioClip::FromFile(id, kAssets + "/sounds/" + s["file"].get<std::string>());
      ASSERT_NE(clip, nullptr) << track << "/" << id;
      EXPECT_GT(clip->length(), 0.05f) << id;
      EXPECT_EQ(clip->channels(), 1) << id;
      // A search with rfind from position 0 can match only at the start of the id. BGM1 must
      // therefore loop and last 60 to 90 seconds, while INTROBGM1 in the same track is exempt.
      if (track == "BGM" && id.rfind("BGM", 0) == 0) {
        EXPECT_TRUE(s["loop"].get<bool>()) << id;
        EXPECT_GE(clip->length(), 60.0f) << id;
        EXPECT_LE(clip->length(), 90.0f) << id;
      }
    }
  }
}

using test::PrivateTempDir;
using test::RunBaker;

TEST(Baker, RefusesBrokenLooksNamingTheSpeciesAndKey) {
  const fs::path dir = PrivateTempDir("zoomix-bake-broken");
  // Starts from an empty folder, so nothing of an earlier run can affect the result.
  fs::remove_all(dir);
  fs::create_directories(dir / "sources" / "animals");
  // The valid element file is supplied so that the species file, written anew for each case, is
  // the broken part.
  fs::copy(fs::path(ZOOMIX_ASSET_SOURCES_DIR) / "animals" / "elements.json", dir / "sources" / "animals" / "elements.json");
  struct Case {
    std::string looks, expect;
  } cases[] = {
      {R"({"RABBIT": {"build": "blob"}})", "\"build\" has unknown value \"blob\""},
      {"not json", "not a JSON object"},
      {"{}", "species \"RABBIT\" of animalData has no look"},
  };
  for (const Case& c : cases) {
    // Opening the file empties it of the previous case, and the temporary stream closes it at the
    // end of the statement, so the baker reads the complete text.
    std::ofstream(dir / "sources" / "animals" / "species.json") << c.looks;
    std::string out;
    const int rc = RunBaker("--content " + kContent + " --sources " + (dir / "sources").string() + " --out " +
                                (dir / "out").string(),
                            &out);
    // A refusal needs both a failing exit code and the expected words in the output. The baker's
    // whole output is printed when the words are not found.
    EXPECT_NE(rc, 0) << c.looks;
    EXPECT_NE(out.find(c.expect), std::string::npos) << out;
  }
  fs::remove_all(dir);
}

// Each language has its title picture and its portrait loading picture, as its settings name them.
TEST_F(BakedAtlases, TitleAndLoadingPictureOfEveryLanguage) {
  // Checked once up front, because at() in the loop would throw if the atlas were missing.
  ASSERT_NE(atlases_->find("Titles"), atlases_->end());
  for (int lang = 0; lang < kLocalizeLanguageCount; ++lang) {
    const std::optional<StateLanguage> state = LoadStateLanguage(LocalizeLanguageName(lang));
    ASSERT_TRUE(state);
    SpritePtr title = atlases_->at("Titles")->GetSprite(state->loadingTitleImage);
    ASSERT_NE(title, nullptr) << state->loadingTitleImage;
    // The title must be wider than it is high, in pixels of its atlas page.
    EXPECT_GT(title->rect.w, title->rect.h) << state->loadingTitleImage;
    std::string error;
    // The loading picture lies on a page of its own, named after the panel, and so is not looked
    // for in the shared atlases.
    auto page = SpriteAtlas::Load(kAssets + "/LoadingScreen/" + state->loadingPanel + ".json", &error);
    ASSERT_NE(page, nullptr) << error;
    SpritePtr loading = page->GetSprite(state->loadingPanel);
    ASSERT_NE(loading, nullptr) << state->loadingPanel;
    // Sizes are in world units, the same 10.8 x 19.2 portrait view that the world backgrounds
    // fill.
    EXPECT_NEAR(loading->size().x, 10.8f, 0.05f) << state->loadingPanel;
    EXPECT_NEAR(loading->size().y, 19.2f, 0.05f) << state->loadingPanel;
  }
}

TEST(Baker, SameSourcesBakeTheSameBytes) {
  const fs::path dir = PrivateTempDir("zoomix-bake-twice");
  // A failed ASSERT below returns before the final clean-up, so a folder from such a run is
  // cleared here first.
  fs::remove_all(dir);
  std::string out;
  // Two full runs with the same arguments write to separate folders, so the second cannot reuse
  // what the first wrote there. Two jobs are asked for, and the order in which they finish must
  // not show in the files.
  for (const char* run : {"a", "b"}) {
    ASSERT_EQ(RunBaker("--content " + kContent + " --sources " + ZOOMIX_ASSET_SOURCES_DIR + " --out " + (dir / run).string() +
                           " --only Effects,SoundEffects,INTROBGM2 --jobs 2",
                       &out),
              0)
        << out;
  }
  // Covers each kind of output: page image, description, sounds and sound index. An Ogg stream
  // carries a serial number, which must therefore be the same in both runs.
  for (const char* file : {"atlases/Effects.png", "atlases/Effects.json", "sounds/BUTTON.ogg", "sounds/SHOWCASE.ogg",
                           "sounds/INTROBGM2.ogg", "sounds/index.json"})
    EXPECT_EQ(ReadText((dir / "a" / file).string()), ReadText((dir / "b" / file).string())) << file;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace zoomix
