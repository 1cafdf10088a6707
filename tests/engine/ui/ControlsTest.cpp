// Buttons, toggles, sliders and text fields driven through Input as the player drives them: the
// two switches of a button, press capture and the click rule, toggle groups, slider drags, typing.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  // A 200 x 100 unit picture (100 x 50 pixels) centred at (x, y) units from the canvas centre.
  RectTransform* Picture(const char* name, Vector2 at, Transform* parent = nullptr) {
    RectTransform* r = Element(name, parent ? *parent : canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, at,
                               {200, 100});
    r->gameObject().AddComponent<Image>();
    return r;
  }
  Button* MakeButton(const char* name, Vector2 at, int* clicks) {
    RectTransform* r = Picture(name, at);
    auto* b = r->gameObject().AddComponent<Button>();
    b->onClick().AddListener([clicks] { ++*clicks; });
    return b;
  }
  Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, ButtonShownAndUsableAreIndependentSwitches) {
  struct Case {
    const char* what;
    bool shown, usable;
    bool clicks, drawnGrey, blocksWorld;
  };
  const Case cases[] = {
      {"shown and usable", true, true, true, false, true},
      {"shown and greyed", true, false, false, true, true},
      {"hidden and usable", false, true, false, false, false},
      {"hidden and greyed", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int clicks = 0;
    Button* b = MakeButton(c.what, {0, 0}, &clicks);
    b->gameObject().SetActive(c.shown);
    b->SetInteractable(c.usable);
    const Vector2 at = CentreOf(RectTransform::Of(b->gameObject()));
    Tap(at);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    EXPECT_EQ(b->isGreyed() && b->gameObject().activeInHierarchy(), c.drawnGrey);
    EXPECT_EQ(UiEventSystem::Raycast(at) != nullptr, c.blocksWorld);
    // Flipping one switch leaves the other as it was.
    b->gameObject().SetActive(!c.shown);
    EXPECT_EQ(b->interactable(), c.usable);
    b->SetInteractable(!c.usable);
    EXPECT_EQ(b->gameObject().activeSelf(), !c.shown);
    Destroy(&b->gameObject());
    Engine::Frame(1.0f / 60);
  }
}

TEST_F(ControlsTest, ACanvasGroupGreysAndBlocksItsWholeSubtree) {
  int clicks = 0;
  Button* b = MakeButton("buy", {0, 0}, &clicks);
  auto* group = canvas->gameObject().AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap(CentreOf(RectTransform::Of(b->gameObject())));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(b->isGreyed());
  group->SetInteractable(true);
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(UiEventSystem::Raycast(CentreOf(RectTransform::Of(b->gameObject()))), nullptr);
}

TEST_F(ControlsTest, ClickNeedsPressAndReleaseOnTheSameElementWithoutADrag) {
  int a = 0, b = 0;
  Button* first = MakeButton("first", {0, 0}, &a);
  Button* second = MakeButton("second", {0, 300}, &b);
  const Vector2 pa = CentreOf(RectTransform::Of(first->gameObject()));
  const Vector2 pb = CentreOf(RectTransform::Of(second->gameObject()));
  // Press on one, release on the other: neither clicks.
  Input::InjectPointerDown(pa);
  Input::InjectPointerUp(pb);
  Input::Dispatch();
  EXPECT_EQ(a + b, 0);
  // Wandering beyond the drag threshold and back: no click.
  Drag(pa, pa + Vector2(0, 40));
  Input::InjectPointerDown(pa);
  Input::InjectPointerMove(pa + Vector2(40, 0));
  Input::Dispatch();
  Input::InjectPointerUp(pa);
  Input::Dispatch();
  EXPECT_EQ(a, 0);
  // A small wobble is still a tap.
  Drag(pa, pa + Vector2(3, 2));
  EXPECT_EQ(a, 1);
}

TEST_F(ControlsTest, ThePressedElementKeepsThePointerAndTheTopmostElementTakesIt) {
  int below = 0, above = 0;
  Button* under = MakeButton("under", {0, 0}, &below);
  // A later sibling at the same place is drawn over it and takes the tap.
  Button* over = MakeButton("over", {0, 0}, &above);
  const Vector2 at = CentreOf(RectTransform::Of(under->gameObject()));
  Tap(at);
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  // A canvas with a higher order is on top of both.
  Canvas* top = MakeCanvas("Overlay", 5);
  RectTransform* cover = Element("cover", top->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* coverImage = cover->gameObject().AddComponent<Image>();
  EXPECT_EQ(UiEventSystem::Raycast(at), &cover->gameObject());
  // A picture that is not a raycast target lets the tap through.
  coverImage->SetRaycastTarget(false);
  Tap(at);
  EXPECT_EQ(above, 2);
  // Press capture: the pressed button is released even when hidden by the game meanwhile.
  Input::InjectPointerDown(at);
  Input::Dispatch();
  EXPECT_TRUE(over->isPressed());
  over->gameObject().SetActive(false);
  over->gameObject().SetActive(true);
  Input::InjectPointerUp(at);
  Input::Dispatch();
  EXPECT_FALSE(over->isPressed());
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOnUnlessSwitchingOffIsAllowed) {
  auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
  Toggle* tabs[3] = {};
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 3; ++i) {
    RectTransform* r = Picture("tab", {static_cast<float>(i) * 300 - 300, 0});
    tabs[i] = r->gameObject().AddComponent<Toggle>();
    tabs[i]->SetGroup(group);
    tabs[i]->onValueChanged().AddListener([&changes, i](bool on) { changes.emplace_back(i, on); });
  }
  EXPECT_FALSE(group->AnyTogglesOn());
  Tap(CentreOf(RectTransform::Of(tabs[0]->gameObject())));
  Tap(CentreOf(RectTransform::Of(tabs[2]->gameObject())));
  EXPECT_FALSE(tabs[0]->isOn());
  EXPECT_TRUE(tabs[2]->isOn());
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}, {2, true}}));
  // The tab that is on stays on when tapped again.
  changes.clear();
  Tap(CentreOf(RectTransform::Of(tabs[2]->gameObject())));
  EXPECT_TRUE(tabs[2]->isOn());
  EXPECT_TRUE(changes.empty());
  group->SetAllowSwitchOff(true);
  Tap(CentreOf(RectTransform::Of(tabs[2]->gameObject())));
  EXPECT_FALSE(group->AnyTogglesOn());
  // A greyed toggle ignores taps.
  tabs[1]->SetInteractable(false);
  Tap(CentreOf(RectTransform::Of(tabs[1]->gameObject())));
  EXPECT_FALSE(tabs[1]->isOn());
  // Colours of the states tint the picture without changing its own colour.
  ColorBlock colors;
  colors.normalColor = Color(0.5f, 0.5f, 0.5f);
  tabs[0]->SetColors(colors);
  auto* picture = tabs[0]->gameObject().GetComponent<Image>();
  EXPECT_EQ(picture->stateTint(), Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(picture->color(), Color::white());
}

TEST_F(ControlsTest, SliderFollowsPressAndDragAndClampsToItsRange) {
  RectTransform* r = Picture("volume", {0, 0});
  r->SetSizeDelta({400, 40});
  auto* slider = r->gameObject().AddComponent<Slider>();
  RectTransform* fill = Element("fill", r->transform(), {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  slider->SetFillRect(fill);
  std::vector<float> values;
  slider->onValueChanged().AddListener([&values](float v) { values.push_back(v); });
  const Rect box = r->worldRect();  // 200 pixels wide
  Input::InjectPointerDown({box.x + 50, box.center().y});
  Input::Dispatch();
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Input::InjectPointerMove({box.x + 150, box.center().y});
  Input::Dispatch();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  Input::InjectPointerMove({box.xMax() + 80, box.center().y});
  Input::InjectPointerUp({box.xMax() + 80, box.center().y});
  Input::Dispatch();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_EQ(values, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(fill->size().x, 400.0f);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(ControlsTest, TextFieldTakesTypingWithCaretEditsAndEndsOnEnterOrAPressElsewhere) {
  RectTransform* r = Picture("amount", {0, 0});
  auto* field = r->gameObject().AddComponent<InputField>();
  RectTransform* labelBox = Element("label", r->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto* label = labelBox->gameObject().AddComponent<Text>();
  label->SetRaycastTarget(false);
  field->SetTextComponent(label);
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetCharacterLimit(5);
  std::vector<std::string> ended;
  field->onEndEdit().AddListener([&ended](std::string t) { ended.push_back(t); });

  Tap(CentreOf(r));
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(Input::textInputActive());
  Input::InjectText("12a-3");  // letters and a minus after the start are refused
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(field->text(), "123");
  EXPECT_EQ(label->text(), "123");
  field->PressKey(KeyCode::LeftArrow);
  field->PressKey(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "13");
  field->PressKey(KeyCode::Home);
  field->Type("-");
  field->Type("98765");
  EXPECT_EQ(field->text(), "-9813");  // five characters at most
  field->PressKey(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Input::textInputActive());
  EXPECT_EQ(ended, std::vector<std::string>{"-9813"});

  // Escape puts back the text from before the edit; a press elsewhere ends editing.
  field->SetContentType(InputField::ContentType::Standard);
  field->SetCharacterLimit(0);
  Tap(CentreOf(r));
  field->Type(" ok");
  field->PressKey(KeyCode::Escape);
  EXPECT_EQ(field->text(), "-9813");
  Tap(CentreOf(r));
  field->Type("é");
  Input::InjectPointerDown(CentreOf(r) + Vector2(0, 300));  // on nothing at all
  Input::InjectPointerUp(CentreOf(r) + Vector2(0, 300));
  Engine::Frame(1.0f / 60);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.back(), "-9813é");
  Tap(CentreOf(r));
  field->PressKey(KeyCode::Backspace);  // removes the whole two-byte letter
  EXPECT_EQ(field->text(), "-9813");
  field->PressKey(KeyCode::Return);
}

}  // namespace
}  // namespace zoomix::test
