// Rich text tags split into styled runs; anything not understood stays visible as typed.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace zoomix {
namespace {

// A size of 0 and a false colour flag mark text that no tag has styled.
RichTextRun Plain(std::string t) { return {std::move(t), 0, false, {}}; }
RichTextRun Sized(std::string t, int s) { return {std::move(t), s, false, {}}; }
RichTextRun Colored(std::string t, std::uint32_t rgb, int s = 0) { return {std::move(t), s, true, Color::FromRgb(rgb)}; }

struct Case {
  const char* input;
  std::vector<RichTextRun> runs;
};

// Styles nest: inside the green tag, b gains size 20 and keeps the green, and after the inner
// closing tag c is green with size 0 again. When an opening tag is rejected, its closing tag stays
// as text too, so the input comes back as one plain run.
TEST(RichTextTest, TagsBecomeRunsAndUnknownOnesStayAsText) {
  const Case cases[] = {
      {"", {}},
      {"12 coins", {Plain("12 coins")}},
      {"12 <size=29>coins/s</size>", {Plain("12 "), Sized("coins/s", 29)}},
      {"<color=#FF8000>hot</color> dog", {Colored("hot", 0xFF8000), Plain(" dog")}},
      {"<color=#00FF00>a<size=20>b</size>c</color>",
       {Colored("a", 0x00FF00), Colored("b", 0x00FF00, 20), Colored("c", 0x00FF00)}},
      {"<size=10>a<size=20>b</size>c</size>", {Sized("a", 10), Sized("b", 20), Sized("c", 10)}},
      {"<SIZE=12>x</Size>", {Sized("x", 12)}},
      {"<b>bold</b>", {Plain("<b>bold</b>")}},
      {"<size=big>x</size>", {Plain("<size=big>x</size>")}},
      {"<color=red>x</color>", {Plain("<color=red>x</color>")}},
      {"a</size>b", {Plain("a</size>b")}},
      {"<size=12>unclosed", {Sized("unclosed", 12)}},
      {"1 < 2 <size=9>x</size>", {Plain("1 < 2 "), Sized("x", 9)}},
      {"a <<size=9>b</size>", {Plain("a <"), Sized("b", 9)}},
      {"trailing <", {Plain("trailing <")}},
      {"<size=0>x</size>", {Plain("<size=0>x</size>")}},
  };
  for (const Case& c : cases) {
    // Names the input in a failure message, since the rows share one check.
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ParseRichText(c.input), c.runs);
  }
}

TEST(RichTextTest, ColorWithAlphaAndPlainMode) {
  // The last two digits are alpha: 0x80 is 128, about 0.502 once divided by 255.
  const auto runs = ParseRichText("<color=#10203080>x</color>");
  // Fatal on a mismatch, because runs[0] is read next.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(runs[0].color.a, 128 / 255.0f, 1e-6f);
  EXPECT_NEAR(runs[0].color.r, 16 / 255.0f, 1e-6f);
  // With false as the second argument the tags are not parsed and the whole string is one plain
  // run.
  EXPECT_EQ(ParseRichText("<size=9>x</size>", false), std::vector<RichTextRun>{Plain("<size=9>x</size>")});
}

}  // namespace
}  // namespace zoomix
