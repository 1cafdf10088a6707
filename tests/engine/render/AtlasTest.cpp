// Atlas files: a good atlas gives named sprites with rect, pivot and outline; broken descriptions
// fail with a message naming the file, the sprite and the field; pages are decoded on first use
// and live as long as a sprite holds them.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/SdlRenderDevice.h"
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

TEST_F(AtlasTest, FormsTheBakerNeverWritesAreStillReadAsJson) {
  // An escaped name and a name given twice (the later one holds): the full parser reads them.
  Write("Animals1", R"({"image": "Animals1.png", "sprites": {"c\u0061t": {"rect": [0, 0, 8, 8]},
      "dog": {"rect": [0, 0, 8, 8]}, "dog": {"rect": [8, 0, 16, 8]}}})");
  std::string error;
  ASSERT_TRUE(Sprites::LoadAtlas("Animals1", &error)) << error;
  EXPECT_TRUE(Sprites::Get("Animals1", "cat"));
  SpritePtr dog = Sprites::Get("Animals1", "dog");
  ASSERT_TRUE(dog);
  EXPECT_EQ(dog->rect.x, 8.0f);
  EXPECT_EQ(dog->rect.w, 16.0f);
}

TEST_F(AtlasTest, PageIsDecodedOnFirstUseAndOutlivesItsAtlas) {
  Write("Animals1", R"({"image": "Animals1.png", "pixelsPerUnit": 32, "sprites": {"cat_1": {"rect": [0, 0, 32, 32]}}})");
  ASSERT_TRUE(Sprites::LoadAtlas("Animals1"));
  SpritePtr cat = Sprites::Get("cat_1");
  ASSERT_TRUE(cat);
  // The size comes from the file's header; no pixels until they are needed.
  EXPECT_EQ(cat->texture->width(), 64);
  EXPECT_EQ(cat->texture->height(), 32);
  EXPECT_FALSE(cat->texture->pixelsLoaded());
  SDL_Surface* pixels = cat->texture->surface();
  ASSERT_NE(pixels, nullptr);
  EXPECT_TRUE(cat->texture->pixelsLoaded());
  const auto* p = static_cast<const std::uint8_t*>(pixels->pixels);
  EXPECT_EQ(p[0], 200);
  EXPECT_EQ(p[1], 100);
  EXPECT_EQ(p[2], 50);

  // Unloading forgets the atlas; a sprite still held keeps its page until it lets go.
  std::weak_ptr<Texture> page = cat->texture;
  EXPECT_TRUE(Sprites::UnloadAtlas("Animals1"));
  EXPECT_FALSE(Sprites::UnloadAtlas("Animals1"));
  EXPECT_FALSE(Sprites::Get("cat_1"));
  EXPECT_EQ(cat->texture->surface(), pixels);
  cat.reset();
  EXPECT_TRUE(page.expired());
}

// A page on a drawing device is not held twice: its CPU copy goes once the frame that uploaded it
// is shown, and what reads its pixels later (another device, a grey copy) decodes the file again.
TEST_F(AtlasTest, AnUploadedPageLetsGoOfItsCpuCopyAndDecodesAgainWhenRead) {
  Write("Animals1", R"({"image": "Animals1.png", "pixelsPerUnit": 32, "sprites": {"cat_1": {"rect": [0, 0, 32, 32]}}})");
  ASSERT_TRUE(Sprites::LoadAtlas("Animals1"));
  SpritePtr cat = Sprites::Get("cat_1");
  ASSERT_TRUE(cat);
  const auto drawnRed = [&](SdlRenderDevice& device) {
    device.Clear(Color(0, 0, 0, 1));
    DrawQuad quad;
    quad.dest = {0, 0, 8, 8};
    device.Draw(cat->texture.get(), quad);
    SDL_Surface* shot = device.ReadPixels();
    device.Present();
    const int red = shot ? static_cast<const std::uint8_t*>(shot->pixels)[0] : -1;
    SDL_FreeSurface(shot);
    return red;
  };
  std::string error;
  auto first = SdlRenderDevice::CreateHeadless(8, 8, &error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(drawnRed(*first), 200);
  EXPECT_FALSE(cat->texture->pixelsLoaded());
  EXPECT_EQ(drawnRed(*first), 200);  // drawn again from the device's copy
  EXPECT_FALSE(cat->texture->pixelsLoaded());

  first.reset();
  auto second = SdlRenderDevice::CreateHeadless(8, 8, &error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(drawnRed(*second), 200);
  EXPECT_FALSE(cat->texture->pixelsLoaded());

  // A grey copy of one picture holds that picture's pixels only; the page keeps its pixels from
  // then on, as its other pictures would each decode it again.
  const PixelRect area{10.5f, 4.0f, 8.0f, 6.0f};
  std::shared_ptr<Texture> grey = cat->texture->Greyscale(&area);
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->width(), 9);
  EXPECT_EQ(grey->height(), 6);
  const auto* g = static_cast<const std::uint8_t*>(grey->surface()->pixels);
  EXPECT_EQ(g[0], (200 * 77 + 100 * 150 + 50 * 29) >> 8);
  EXPECT_EQ(g[3], 255);
  EXPECT_TRUE(cat->texture->pixelsLoaded());
  EXPECT_EQ(drawnRed(*second), 200);
  EXPECT_TRUE(cat->texture->pixelsLoaded());
  const PixelRect outside{70.0f, 0.0f, 4.0f, 4.0f};
  EXPECT_FALSE(cat->texture->Greyscale(&outside));
}

TEST_F(AtlasTest, AtlasesFromAnotherFolderByPlainNamesOnly) {
  std::filesystem::create_directories(dir / "backgrounds");
  std::filesystem::copy_file(dir / "atlases" / "Animals1.png", dir / "backgrounds" / "BG1.png");
  Files::WriteAllText((dir / "backgrounds" / "BG1.json").string(),
                      R"({"image": "BG1.png", "pixelsPerUnit": 32, "sprites": {"BG1": {"rect": [0, 0, 64, 32]}}})");
  std::string error;
  EXPECT_TRUE(Sprites::LoadAllAtlases(&error)) << error;  // atlases/ only
  EXPECT_FALSE(Sprites::Get("BG1"));
  ASSERT_TRUE(Sprites::LoadAtlasFrom("backgrounds", "BG1", &error)) << error;
  EXPECT_TRUE(Sprites::Get("BG1", "BG1"));
  for (const auto& [folder, name] : {std::pair{"../atlases", "Animals1"}, std::pair{"backgrounds", "../BG1"}, std::pair{"", "BG1"}}) {
    EXPECT_FALSE(Sprites::LoadAtlasFrom(folder, name, &error)) << folder << " " << name;
    EXPECT_NE(error.find("plain name"), std::string::npos) << error;
  }
}

TEST_F(AtlasTest, APageThatFailsToDecodeIsLoggedOnceAndDrawsNothing) {
  // A valid header over a broken body: the atlas reads, the pixels fail when first needed.
  std::string png = Files::ReadAllText((dir / "atlases" / "Animals1.png").string()).value_or("");
  ASSERT_GT(png.size(), 40u);
  png.resize(40);
  Files::WriteAllText((dir / "atlases" / "Torn.png").string(), png);
  Write("Torn", R"({"image": "Torn.png", "sprites": {"cat": {"rect": [0, 0, 8, 8]}}})");
  std::vector<std::string> errors;
  const auto listener = Log::AddListener([&errors](const std::string& m, const std::string&, LogType type) {
    if (type == LogType::Error) errors.push_back(m);
  });
  std::string error;
  ASSERT_TRUE(Sprites::LoadAtlas("Torn", &error)) << error;
  SpritePtr cat = Sprites::Get("cat");
  ASSERT_TRUE(cat);
  EXPECT_EQ(cat->texture->surface(), nullptr);
  EXPECT_EQ(cat->texture->surface(), nullptr);
  Log::RemoveListener(listener);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Torn.png"), std::string::npos) << errors[0];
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
