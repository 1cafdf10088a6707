// A small screen of UI drawn by the headless software renderer and compared with the stored
// picture: panels with rounded corners, rich text with an outline, a usable and a greyed button,
// a toggle, a slider, a radial fill and a masked scrolling list laid out by a vertical group; and a
// recycling list of shop-like cells stopped in the middle of a scroll.
// Set ZOOMIX_UPDATE_SCREENSHOTS=1 to rewrite the stored picture after an intended change.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/render/ImageCompare.h"
#include "engine/render/PlaceholderSprites.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/BaseController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

// Builders for the UI pieces both tests share, plus the comparison with a stored picture. The
// tests build a tree from Panel, Label and MakeButton on a current headless device, then end with
// ExpectMatchesStored.
class UiScreenshotTest : public UiTest {
 protected:
  // The pivot is the centre, so "at" is the offset of the panel's middle from the anchor point of
  // its parent.
  RectTransform* Panel(Transform& parent, Vector2 anchor, Vector2 at, Vector2 size, Color color, float radius = 0) {
    RectTransform* r = Element("panel", parent, anchor, {0.5f, 0.5f}, at, size);
    Image* image = r->gameObject().AddComponent<Image>();
    image->SetColor(color);
    image->SetCornerRadius(radius);
    return r;
  }
  Text* Label(Transform& parent, const std::string& text, float size, TextAnchor align = TextAnchor::MiddleCenter) {
    RectTransform* r = RectTransform::Create("label", &parent);
    // Anchors at opposite corners with a zero size delta make the label cover its whole parent;
    // callers shrink it afterwards through the size delta or the offsets.
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
    Text* t = r->gameObject().AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(align);
    // The label lies over its parent, so it is kept out of raycasts and a button's caption does
    // not take the pointer from the button.
    t->SetRaycastTarget(false);
    return t;
  }
  // Renders at once, reads the pixels back and compares them with the file called name in the ui
  // fixtures folder. The device must already be the current one, or the pixels read would not be
  // those just drawn.
  void ExpectMatchesStored(SdlRenderDevice& device, const std::string& name) {
    RenderPipeline::RenderNow();
    SDL_Surface* pixels = device.ReadPixels();
    ASSERT_NE(pixels, nullptr);
    const std::string stored = std::string(ZOOMIX_FIXTURES_DIR) + "/ui/" + name;
    // Only the presence of the variable counts, not its value. The file is written before it is
    // loaded below, so an update run compares the new picture with itself after a trip through
    // PNG.
    if (std::getenv("ZOOMIX_UPDATE_SCREENSHOTS")) IMG_SavePNG(pixels, stored.c_str());
    SDL_Surface* expected = IMG_Load(stored.c_str());
    ASSERT_NE(expected, nullptr) << "missing " << stored;
    const ImageDiff diff = CompareImages(pixels, expected, 8, 0.003);
    EXPECT_TRUE(diff.match) << diff.message;
    SDL_FreeSurface(expected);
    SDL_FreeSurface(pixels);
  }
  // The button sits on the same object as its background image, with the caption as a child. The
  // size is fixed at 360 x 120; a caller that needs another changes the rect afterwards.
  Button* MakeButton(Transform& parent, Vector2 at, const std::string& caption, bool usable) {
    RectTransform* r = Panel(parent, {0.5f, 0.5f}, at, {360, 120}, Color(0.2f, 0.6f, 0.95f), 30);
    Button* b = r->gameObject().AddComponent<Button>();
    b->SetInteractable(usable);
    Label(r->transform(), caption, 48)->SetBold(true);
    return b;
  }
};

TEST_F(UiScreenshotTest, SmallUiMatchesTheStoredPicture) {
  std::string error;
  auto headless = SdlRenderDevice::CreateHeadless(270, 480, &error);
  ASSERT_TRUE(headless) << error;
  // The render device is handed over as a plain pointer, so headless has to outlive the drawing;
  // it lives until the end of the test.
  RenderDevice::SetCurrent(headless.get());
  Screen::SetSize(270, 480);
  Canvas* canvas = MakeCanvas();
  Transform& root = canvas->transform();

  // Anchored to the top middle: a centre 90 units down and a height of 180 put the bar's upper
  // edge exactly on the top of the canvas.
  RectTransform* top = Panel(root, {0.5f, 1}, {0, -90}, {1080, 180}, Color(0.15f, 0.2f, 0.3f));
  Text* title = Label(top->transform(), "Zoo <color=#FFD000>1.5K</color> <size=40>coins/s</size>", 64);
  title->SetOutline(true, Color(0, 0, 0, 1), 3);

  RectTransform* card = Panel(root, {0.5f, 0.5f}, {0, 250}, {900, 700}, Color(0.97f, 0.93f, 0.85f), 60);
  // The two buttons differ only in the usable flag. Centres at -200 and 200 with a width of 360
  // leave a gap of 40 units between them.
  MakeButton(card->transform(), {-200, 200}, "Buy", true);
  MakeButton(card->transform(), {200, 200}, "Buy", false);
  Text* body = Label(card->transform(), "Tiếng Việt, Русский and English wrap inside the card.", 44,
                     TextAnchor::LowerLeft);
  body->SetColor(Color(0.2f, 0.2f, 0.2f));
  // On stretched anchors a negative size delta shrinks the box: 900 x 700 becomes 820 x 620, and
  // the text wraps within that.
  body->rectTransform()->SetSizeDelta({-80, -80});

  RectTransform* toggleBox = Panel(card->transform(), {0.5f, 0.5f}, {-300, -20}, {100, 100}, Color(0.8f, 0.8f, 0.8f), 20);
  Toggle* toggle = toggleBox->gameObject().AddComponent<Toggle>();
  RectTransform* check = Panel(toggleBox->transform(), {0.5f, 0.5f}, {0, 0}, {60, 60}, Color(0.1f, 0.7f, 0.3f), 10);
  // The graphic is the inner check mark, not the grey box that carries the toggle.
  toggle->SetGraphic(check->gameObject().GetComponent<Image>());
  toggle->SetIsOn(true);

  RectTransform* track = Panel(card->transform(), {0.5f, 0.5f}, {100, -20}, {500, 40}, Color(0.7f, 0.7f, 0.7f), 20);
  Slider* slider = track->gameObject().AddComponent<Slider>();
  // The fill gets no size of its own, so the bar seen in the picture comes from the slider placing
  // this rect.
  RectTransform* fill = Panel(track->transform(), {0, 0}, {0, 0}, {0, 0}, Color(0.95f, 0.6f, 0.1f), 20);
  fill->SetPivot({0, 0});
  slider->SetFillRect(fill);
  slider->SetValue(0.6f);

  RectTransform* timer = Panel(root, {0.5f, 0.5f}, {-350, -350}, {200, 200}, Color(0.9f, 0.3f, 0.4f));
  Image* timerImage = timer->gameObject().GetComponent<Image>();
  timerImage->SetSprite(PlaceholderSprites::Circle("timer", 2.0f, Color(1, 1, 1)));
  timerImage->SetType(Image::Type::Filled);
  timerImage->SetFillMethod(Image::FillMethod::Radial360);
  timerImage->SetFillOrigin(2);
  // A share of the full circle: 0.7 of 360 degrees is 252 degrees.
  timerImage->SetFillAmount(0.7f);

  RectTransform* view = Panel(root, {0.5f, 0.5f}, {150, -550}, {600, 500}, Color(0.3f, 0.35f, 0.45f));
  view->gameObject().AddComponent<RectMask2D>();
  RectTransform* content = RectTransform::Create("content", &view->transform());
  // Pinned to the view's top edge and as wide as the view, with the pivot on top: a positive y
  // position moves the content up and shows rows further down.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 1000});
  auto* list = content->gameObject().AddComponent<VerticalLayoutGroup>();
  list->SetSpacing(20);
  list->SetPadding({20, 20, 20, 20});
  list->SetStretchWidth(true);
  // Six rows of 140, five gaps of 20 and 40 of padding take 980 units, which fits the content's
  // 1000. The width of 100 is replaced by the group's stretching.
  for (int i = 0; i < 6; ++i) {
    RectTransform* row = Panel(content->transform(), {0.5f, 0.5f}, {0, 0}, {100, 140},
                               Color(0.9f, 0.9f - i * 0.1f, 0.5f + i * 0.08f), 24);
    Label(row->transform(), "Row " + std::to_string(i + 1), 48);
  }
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(content);
  UiSystem::PrepareFrame();
  // The first row spans 20 to 160 below the content's top, so at 90 the mask leaves its lower 70
  // units visible.
  content->SetAnchoredPosition({0, 90});  // scrolled a little: the top row is cut by the mask

  ExpectMatchesStored(*headless, "small_ui.png");
}

// A shop-like cell: a picture, a name, a price and a buy button, greyed for every third item.
struct ShopCell : BaseCell<int> {
  // Cells are reused for other items, so everything that depends on the item is set on each call,
  // and the button is switched both ways. Item 2 gives "Animal 3", 450 gold and a greyed button.
  void UpdateContent(const int& item) override {
    picture->SetColor(Color(0.3f + 0.07f * static_cast<float>(item % 10), 0.7f, 0.9f - 0.08f * static_cast<float>(item % 10)));
    name->SetText("Animal " + std::to_string(item + 1));
    price->SetText("<color=#FFD000>" + std::to_string((item + 1) * 150) + "</color> gold");
    buy->SetInteractable(item % 3 != 2);
  }
  // These four are filled in by the function given to SetCellObject and are used above without a
  // null check, so it must set them before it returns the cell.
  Image* picture = nullptr;
  Text* name = nullptr;
  Text* price = nullptr;
  Button* buy = nullptr;
};

TEST_F(UiScreenshotTest, RecyclingListInTheMiddleOfAScrollMatchesTheStoredPicture) {
  std::string error;
  auto headless = SdlRenderDevice::CreateHeadless(270, 480, &error);
  ASSERT_TRUE(headless) << error;
  RenderDevice::SetCurrent(headless.get());
  Screen::SetSize(270, 480);
  Canvas* canvas = MakeCanvas();
  RectTransform* view = Panel(canvas->transform(), {0.5f, 0.5f}, {0, 0}, {960, 1600}, Color(0.3f, 0.35f, 0.45f), 40);
  view->gameObject().AddComponent<RectMask2D>();
  auto* scroll = view->gameObject().AddComponent<ScrollRect>();
  scroll->SetContent(RectTransform::Create("content", &view->transform()));
  auto* list = view->gameObject().AddComponent<BaseController<int>>();
  // Builds one cell with empty texts; UpdateContent supplies the item's colour, name and price
  // later.
  list->SetCellObject([this](Transform* parent) {
    RectTransform* r = Panel(*parent, {0.5f, 0.5f}, {0, 0}, {100, 100}, Color(0.97f, 0.93f, 0.85f), 30);
    auto* cell = r->gameObject().AddComponent<ShopCell>();
    // Centred 130 from the left edge and 200 wide, the picture ends at 230; the texts start at
    // 260.
    RectTransform* picture = Panel(r->transform(), {0, 0.5f}, {130, 0}, {200, 200}, Color(1, 1, 1));
    cell->picture = picture->gameObject().GetComponent<Image>();
    cell->picture->SetSprite(PlaceholderSprites::Circle("shop_cell_picture", 2.0f, Color(1, 1, 1)));
    cell->name = Label(r->transform(), "", 56, TextAnchor::UpperLeft);
    cell->name->rectTransform()->SetOffsetMin({260, 0});
    cell->name->rectTransform()->SetOffsetMax({-20, -40});
    cell->name->SetColor(Color(0.2f, 0.2f, 0.2f));
    cell->price = Label(r->transform(), "", 44, TextAnchor::LowerLeft);
    cell->price->rectTransform()->SetOffsetMin({260, 40});
    cell->price->rectTransform()->SetOffsetMax({-20, 0});
    cell->price->SetColor(Color(0.35f, 0.35f, 0.35f));
    cell->buy = MakeButton(r->transform(), {0, 0}, "Buy", true);
    RectTransform* buyBox = RectTransform::Of(cell->buy->gameObject());
    // MakeButton anchors to the centre, so the button is moved to the cell's right edge here: 240
    // wide and centred 150 inside, it ends 30 short of that edge.
    buyBox->SetAnchors({1, 0.5f}, {1, 0.5f});
    buyBox->SetSizeDelta({240, 110});
    buyBox->SetAnchoredPosition({-150, -40});
    return &r->gameObject();
  });
  list->SetDefaultCellSize(260);
  // With the cell size of 260 this makes a step of 284 from one cell to the next, the number used
  // for the final position below.
  list->SetSpacing(24);
  list->SetContentPadding({30, 30, 30, 30});
  list->SetActivePadding(260);
  std::vector<int> items;
  for (int i = 0; i < 300; ++i) items.push_back(i);
  list->SetCellData(items);
  // Glide down the list and stop part way through a cell, as a player's flick leaves it.
  scroll->SetVelocity({0, 9000});
  // Forty frames are two thirds of a second of gliding, during which the list has to recycle cells
  // as it moves.
  for (int i = 0; i < 40; ++i) Engine::Frame(1.0f / 60.0f);
  // Clears the remaining speed, so the frame after the position is set does not carry the content
  // on.
  scroll->StopMovement();
  // Proves that the glide really travelled; without it the jump below would hide a list that never
  // moved.
  ASSERT_GT(scroll->content()->anchoredPosition().y, 2000.0f);
  // An exact position keeps the picture independent of how the glide slowed down. It is 8650: with
  // 30 of padding, item 30 starts at 8550, so the view's top edge cuts that cell 100 units down.
  scroll->content()->SetAnchoredPosition({0, 284.0f * 30 + 130.0f});
  // One more frame lets the list place and fill its cells for the new position before the picture
  // is taken.
  Engine::Frame(1.0f / 60.0f);
  ExpectMatchesStored(*headless, "recycling_list.png");
}

}  // namespace
}  // namespace zoomix::test
