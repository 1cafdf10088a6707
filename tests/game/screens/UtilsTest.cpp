// The screens' Utils: SwitchToRectTransform on a 540 x 960 screen (the canvas at half scale), the
// anchored position of one element that lands on another's centre, with centred and corner pivots;
// and TypingText, a text shown letter by letter.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/screens/Utils.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace zoomix::test {
namespace {

class SwitchToRectTransformTest : public UiTest {};

TEST_F(SwitchToRectTransformTest, GivesTheTargetsCentreInTheOthersAnchoredSpace) {
  Canvas* canvas = MakeCanvas();
  const Vector2 centre{0.5f, 0.5f};
  RectTransform* target = Element("target", canvas->transform(), centre, centre, {300, 0}, {100, 100});
  struct Case {
    const char* what;
    Vector2 pivot, position, expected;
  };
  const Case cases[] = {
      {"centred pivot", centre, {0, 0}, {300, 0}},
      {"moved content", centre, {-40, 20}, {300, 0}},  // the answer does not follow the content
      // The corner pivot puts the box's centre (500, 100) away from the pivot; that is taken off.
      {"corner pivot", {0, 0}, {0, 0}, {-200, -100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform* content = Element(c.what, canvas->transform(), centre, c.pivot, c.position, {1000, 200});
    const Vector2 at = Utils::SwitchToRectTransform(target, content);
    EXPECT_NEAR(at.x, c.expected.x, 0.01f);
    EXPECT_NEAR(at.y, c.expected.y, 0.01f);
  }
  EXPECT_EQ(Utils::SwitchToRectTransform(nullptr, target), Vector2{});
}

class Typist : public Component {};
using TypingTextTest = UiTest;

TEST_F(TypingTextTest, TypingTextShowsOneLetterPerDelayThenFinishes) {
  GameObject* go = GameObject::Create("typist");
  auto* typist = go->AddComponent<Typist>();
  std::vector<std::string> shown;
  bool finished = false;
  typist->StartCoroutine(Utils::TypingText([&](const std::string& s) { shown.push_back(s); }, "h\xC3\xA9!", 10.0f,
                                           [&] { finished = true; }));
  for (int i = 0; i < 40 && !finished; ++i) Engine::Frame(0.05f);
  // Whole UTF-8 letters only: "é" appears at once.
  EXPECT_EQ(shown, (std::vector<std::string>{"", "h", "h\xC3\xA9", "h\xC3\xA9!"}));
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace zoomix::test
