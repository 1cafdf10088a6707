// Pictures: native size, kept aspect, partial fills, and the grey look of the grey material and of
// everything under a greyed button.
#include "engine/render/PlaceholderSprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

class ImageTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RenderDevice::SetCurrent(&device);
    canvas = MakeCanvas();
    // 200 x 100 pixels at 100 pixels per unit.
    sprite = PlaceholderSprites::RoundedRect("card", 2.0f, 1.0f, 0.2f, Color(0.9f, 0.5f, 0.2f));
  }
  Image* Picture(Vector2 size) {
    RectTransform* r = Element("picture", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Image* image = r->gameObject().AddComponent<Image>();
    image->SetSprite(sprite);
    return image;
  }
  PixelRect DrawOnly() {
    device.Forget();
    UiSystem::Draw(device);
    EXPECT_EQ(device.bounds.size(), 1u);
    return device.bounds.empty() ? PixelRect{} : device.bounds.back();
  }

  RecordingRenderDevice device;
  Canvas* canvas = nullptr;
  SpritePtr sprite;
};

TEST_F(ImageTest, NativeSizeAndKeptAspect) {
  Image* image = Picture({10, 10});
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->size(), Vector2(200, 100));
  image->rectTransform()->SetSizeDelta({400, 400});
  image->SetPreserveAspect(true);
  const PixelRect drawn = DrawOnly();  // 400 x 200 units = 200 x 100 pixels, centred
  EXPECT_NEAR(drawn.w, 200, 0.01f);
  EXPECT_NEAR(drawn.h, 100, 0.01f);
  EXPECT_NEAR(drawn.y, 480 - 50, 0.01f);
  EXPECT_EQ(Image::FitAspect({0, 0, 100, 400}, 2.0f, {0, 0}), (Rect{0, 0, 100, 50}));
  EXPECT_EQ(Image::FitAspect({0, 0, 400, 100}, 2.0f, {1, 1}), (Rect{200, 0, 200, 100}));
}

TEST_F(ImageTest, FillAmountDrawsThePartFromTheOrigin) {
  Image* image = Picture({400, 200});  // 200 x 100 pixels from (170, 430)
  image->SetType(Image::Type::Filled);
  image->SetFillMethod(Image::FillMethod::Horizontal);
  image->SetFillAmount(0.25f);
  PixelRect d = DrawOnly();
  EXPECT_NEAR(d.x, 170, 0.01f);
  EXPECT_NEAR(d.w, 50, 0.01f);
  image->SetFillOrigin(1);
  d = DrawOnly();
  EXPECT_NEAR(d.x, 320, 0.01f);
  image->SetFillMethod(Image::FillMethod::Vertical);
  image->SetFillOrigin(0);
  image->SetFillAmount(0.5f);
  d = DrawOnly();
  EXPECT_NEAR(d.y, 480, 0.01f);  // the bottom half (device rows run down)
  EXPECT_NEAR(d.h, 50, 0.01f);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillOrigin(2);
  image->SetFillAmount(0.25f);  // clockwise from the top: the upper-right quarter
  d = DrawOnly();
  EXPECT_NEAR(d.x, 270, 0.01f);
  EXPECT_NEAR(d.y, 430, 0.01f);
  EXPECT_NEAR(d.w, 100, 0.01f);
  EXPECT_NEAR(d.h, 50, 0.01f);
  image->SetFillAmount(0.0f);
  device.Forget();
  UiSystem::Draw(device);
  EXPECT_TRUE(device.bounds.empty());
}

TEST_F(ImageTest, GreyMaterialAndGreyedButtonsDrawTheGreyCopy) {
  Image* image = Picture({200, 100});
  DrawOnly();
  ASSERT_EQ(device.textures.size(), 1u);
  EXPECT_EQ(device.textures[0], sprite->texture.get());
  image->SetMaterial(UiMaterial::Grey);
  DrawOnly();
  const Texture* grey = device.textures[0];
  EXPECT_NE(grey, sprite->texture.get());
  ASSERT_NE(grey, nullptr);
  image->SetMaterial(UiMaterial::Default);
  // A greyed button greys its picture and its children; usable again, it shows their colours.
  Button* button = image->gameObject().AddComponent<Button>();
  RectTransform* icon = Element("icon", image->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
  icon->gameObject().AddComponent<Image>()->SetSprite(sprite);
  button->SetInteractable(false);
  device.Forget();
  UiSystem::Draw(device);
  ASSERT_EQ(device.textures.size(), 2u);
  EXPECT_EQ(device.textures[0], grey);
  EXPECT_EQ(device.textures[1], grey);  // one grey copy per texture, shared
  button->SetInteractable(true);
  device.Forget();
  UiSystem::Draw(device);
  EXPECT_EQ(device.textures[1], sprite->texture.get());
}

}  // namespace
}  // namespace zoomix::test
