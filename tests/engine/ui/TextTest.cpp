// Labels: fonts found through fontconfig, wrapping, best fit, preferred size, and the picture cache
// that keeps still and look-alike labels from rendering again.
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

class TextTest : public UiTest {
 protected:
  Text* Label(const std::string& text, Vector2 size, float fontSize = 40.0f) {
    if (!canvas) canvas = MakeCanvas();
    RectTransform* r = Element("label", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    Text* t = r->gameObject().AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(text);
    return t;
  }
  Canvas* canvas = nullptr;
};

TEST_F(TextTest, FontsComeFromFontconfigWithAFallbackFamily) {
  EXPECT_NE(FontLibrary::FindFile("Noto Sans", false).find("NotoSans"), std::string::npos);
  EXPECT_NE(FontLibrary::FindFile("Noto Sans", true).find("Bold"), std::string::npos);
  EXPECT_NE(FontLibrary::FindFile("No Such Family", false).find("DejaVu"), std::string::npos);
  EXPECT_NE(FontLibrary::Get("", 20, false), nullptr);
}

TEST_F(TextTest, LinesWrapAtTheBoxWidthAndAtLineBreaks) {
  Text* t = Label("one two three four five six seven", {300, 400});
  t->Rebuild(0.5f);
  const int wrapped = t->renderedLineCount();
  EXPECT_GE(wrapped, 3);
  t->SetWrap(false);
  t->Rebuild(0.5f);
  EXPECT_EQ(t->renderedLineCount(), 1);
  t->SetText("first\nsecond");
  t->Rebuild(0.5f);
  EXPECT_EQ(t->renderedLineCount(), 2);
  // A word longer than the box is broken between letters, each line within the box.
  t->SetWrap(true);
  t->SetText("Supercalifragilisticexpialidocious");
  t->Rebuild(0.5f);
  EXPECT_GE(t->renderedLineCount(), 2);
  EXPECT_LE(t->PreferredSize().y, 400.0f);
  // Vietnamese and Cyrillic letters measure like any other (no missing glyph boxes to wrap on).
  t->SetText("Tiếng Việt — Русский");
  t->Rebuild(0.5f);
  EXPECT_GE(t->renderedLineCount(), 1);
}

std::string LineText(const TextLine& line) {
  std::string s;
  for (const TextSegment& seg : line.segments) s += seg.text;
  return s;
}

// Chinese and Japanese have no spaces: lines break between characters, within the width, and
// closing punctuation stays with the character before it.
TEST_F(TextTest, CjkTextBreaksBetweenCharactersKeepingPunctuation) {
  struct Case { const char* family; const char* text; };
  for (const Case& c : {Case{"Noto Sans CJK JP", "動物園にようこそ。コインを集めて、新しい動物を助けよう！"},
                        Case{"Noto Sans CJK SC", "你的动物园赚了好多金币，快来领取吧！"}}) {
    TextStyle style;
    style.family = c.family;
    style.fontSize = 40.0f;
    const TextBlock block = LayoutText(ParseRichText(c.text), style, 1.0f, 1.0f, 300.0f);
    ASSERT_FALSE(block.fontsMissing) << c.family;
    EXPECT_GE(block.lines.size(), 3u) << c.text;
    std::string joined;
    for (const TextLine& line : block.lines) {
      EXPECT_LE(line.width, 300.0f) << LineText(line);
      const std::string text = LineText(line);
      for (const char* closing : {"。", "、", "，", "！"}) EXPECT_NE(text.rfind(closing, 0), 0u) << text;
      joined += text;
    }
    EXPECT_EQ(joined, c.text);  // nothing lost or doubled at the breaks
  }
  // Korean keeps its spaces as the break points.
  TextStyle style;
  style.family = "Noto Sans CJK KR";
  style.fontSize = 40.0f;
  const std::string sentence = "동물들이 보고 싶어해요";
  const TextBlock korean = LayoutText(ParseRichText(sentence), style, 1.0f, 1.0f, 300.0f);
  ASSERT_GE(korean.lines.size(), 2u);
  for (const TextLine& line : korean.lines) {
    EXPECT_NE((" " + sentence + " ").find(" " + LineText(line) + " "), std::string::npos) << LineText(line);
  }
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
  Text* t = Label("Collect all the animals", {400, 80});
  t->SetBestFit(true, 10, 80);
  t->Rebuild(0.5f);
  const float fitted = t->renderedFontSize();
  EXPECT_LT(fitted, 80.0f);
  EXPECT_GE(fitted, 10.0f);
  EXPECT_EQ(t->renderedLineCount(), 1);  // two lines would not fit 80 units at any size
  // A roomier box fits a larger size.
  t->rectTransform()->SetSizeDelta({1000, 200});
  t->Rebuild(0.5f);
  EXPECT_GT(t->renderedFontSize(), fitted);
}

// What a fit check reads: the rendered block against the box, and whether a word lost its letters
// to a line break. Best fit shrinks a long word until it stays whole.
TEST_F(TextTest, RenderedBlockAndBrokenWordsTellWhetherATextFits) {
  Text* t = Label("Einstellungen", {200, 60});
  t->SetWrap(false);
  t->Rebuild(1.0f);
  EXPECT_GT(t->renderedBlockSize().x, 200.0f);  // spills out sideways
  EXPECT_FALSE(t->renderedBrokenWord());
  t->SetWrap(true);
  t->Rebuild(1.0f);
  EXPECT_LE(t->renderedBlockSize().x, 200.0f);
  EXPECT_TRUE(t->renderedBrokenWord());
  t->SetBestFit(true, 10, 40);
  t->Rebuild(1.0f);
  EXPECT_FALSE(t->renderedBrokenWord());
  EXPECT_LE(t->renderedBlockSize().x, 200.0f);
  EXPECT_LE(t->renderedBlockSize().y, 60.0f);
  // Chinese breaks between characters by rule: that is no broken word.
  t->SetFont("Noto Sans CJK SC");
  t->SetBestFit(false);
  t->SetText("你的动物园赚了好多金币");
  t->Rebuild(1.0f);
  EXPECT_GE(t->renderedLineCount(), 2);
  EXPECT_FALSE(t->renderedBrokenWord());
}

TEST_F(TextTest, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
  Text* t = Label("Hello", {1000, 10});
  const Vector2 one = t->PreferredSize();
  EXPECT_GT(one.x, 40.0f);
  EXPECT_LT(one.x, 400.0f);
  t->SetText("Hello\nHello");
  const Vector2 two = t->PreferredSize();
  EXPECT_FLOAT_EQ(two.x, one.x);
  EXPECT_NEAR(two.y, 2 * one.y, 2.0f);
}

TEST_F(TextTest, StillAndLookAlikeLabelsShareOnePicture) {
  RecordingRenderDevice device;
  RenderDevice::SetCurrent(&device);
  Text* a = Label("+15", {200, 80});
  Text* b = Label("+15", {200, 80});
  UiSystem::Draw(device);
  ASSERT_EQ(device.textures.size(), 2u);
  const Texture* picture = device.textures[0];
  EXPECT_NE(picture, nullptr);
  EXPECT_EQ(device.textures[1], picture);
  // Next frame, and after a fade: the same picture, tinted.
  device.Forget();
  a->SetAlpha(0.5f);
  UiSystem::Draw(device);
  EXPECT_EQ(device.textures[0], picture);
  EXPECT_FLOAT_EQ(device.colors[0].a, 0.5f);
  // New text renders a new picture for that label only.
  device.Forget();
  b->SetText("+16");
  UiSystem::Draw(device);
  EXPECT_EQ(device.textures[0], picture);
  EXPECT_NE(device.textures[1], picture);
  // Unchanged frames leave the UI's signature alone, so the render pipeline can skip them.
  const auto sig = UiSystem::Signature();
  UiSystem::Draw(device);
  EXPECT_EQ(UiSystem::Signature(), sig);
  a->SetColor(Color(1, 0, 0));
  EXPECT_NE(UiSystem::Signature(), sig);
}

}  // namespace
}  // namespace zoomix::test
