// Atlas files: a good atlas gives named sprites with rect, pivot and outline; broken descriptions
// fail with a message naming the file, the sprite and the field.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/render/SpriteAtlas.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zoomix::test {
namespace {

class AtlasTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("zoomix_atlas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "atlases");
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 200, 100, 50, 255));
    IMG_SavePNG(page, (dir / "atlases" / "Animals1.png").c_str());
    SDL_FreeSurface(page);
    oldAssets = Paths::AssetsDir();
    Paths::SetAssetsDir(dir.string());
    Sprites::Clear();
  }
  void TearDown() override {
    Sprites::Clear();
    Paths::SetAssetsDir(oldAssets);
    std::filesystem::remove_all(dir);
    PresentationTest::TearDown();
  }
  void Write(const std::string& name, const std::string& json) {
    Files::WriteAllText((dir / "atlases" / (name + ".json")).string(), json);
  }
  std::filesystem::path dir;
  std::string oldAssets;
};

TEST_F(AtlasTest, LoadsNamedSpritesWithRectPivotAndOutline) {
  Write("Animals1", R"({"image": "Animals1.png", "pixelsPerUnit": 32, "sprites": {
      "cat_1": {"rect": [0, 0, 32, 32], "pivot": [0.5, 0], "outline": [[[-0.5, 0], [0.5, 0], [0, 1]]]},
      "dog_1": {"rect": [32, 0, 32, 16]}}})");
  std::string error;
  ASSERT_TRUE(Sprites::LoadAllAtlases(&error)) << error;
  SpritePtr cat = Sprites::Get("cat_1");
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->size(), Vector2(1, 1));
  EXPECT_EQ(cat->pivot, Vector2(0.5f, 0));
  ASSERT_EQ(cat->outline.size(), 1u);
  EXPECT_EQ(cat->outline[0][2], Vector2(0, 1));
  SpritePtr dog = Sprites::Get("Animals1", "dog_1");
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->pivot, Vector2(0.5f, 0.5f));
  EXPECT_TRUE(dog->outline.empty());
  EXPECT_EQ(dog->texture, cat->texture);  // one page
  EXPECT_FALSE(Sprites::Get("Animals2", "dog_1"));
  EXPECT_FALSE(Sprites::Get("nobody"));
}

struct BrokenCase {
  const char* name;
  const char* json;
  const char* mentions;
};

class BrokenAtlasTest : public AtlasTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenAtlasTest, FailsNamingTheProblem) {
  Write("Animals1", GetParam().json);
  std::string error;
  EXPECT_FALSE(Sprites::LoadAtlas("Animals1", &error));
  EXPECT_NE(error.find("Animals1.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
  EXPECT_EQ(Sprites::GetAtlas("Animals1"), nullptr);
}

const BrokenCase kBroken[] = {
    {"NotJson", "{oops", "image"},
    {"ImageOutsideFolder", R"({"image": "../Animals1.png", "sprites": {}})", "atlas folder"},
    {"MissingPage", R"({"image": "Nope.png", "sprites": {}})", "Nope.png"},
    {"RectOutsidePage", R"({"image": "Animals1.png", "sprites": {"cat": {"rect": [40, 0, 32, 32]}}})", "\"cat\": \"rect\""},
    {"RectNotFourNumbers", R"({"image": "Animals1.png", "sprites": {"cat": {"rect": [0, 0, 32]}}})", "\"rect\""},
    {"PivotOutOfRange", R"({"image": "Animals1.png", "sprites": {"cat": {"rect": [0, 0, 8, 8], "pivot": [2, 0]}}})", "\"pivot\""},
    {"ShortOutline", R"({"image": "Animals1.png", "sprites": {"cat": {"rect": [0, 0, 8, 8], "outline": [[[0, 0], [1, 1]]]}}})", "at least 3"},
    {"BadScale", R"({"image": "Animals1.png", "pixelsPerUnit": 0, "sprites": {}})", "pixelsPerUnit"},
    {"NoSprites", R"({"image": "Animals1.png"})", "\"sprites\""},
};
INSTANTIATE_TEST_SUITE_P(Files, BrokenAtlasTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zoomix::test
