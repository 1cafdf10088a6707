// The quick atlas reader against the full JSON parser: where it reads a description, every number
// is the full parser's to the bit (integers, -0, exponents, values past 64 bits) and the sprites
// come in its order; where the baker never writes a form (escapes, bytes past ASCII, a key twice,
// numbers out of range, anything after the object), it gives up and leaves it to the full parser.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/render/AtlasReader.h"

namespace zoomix {
namespace {

using atlas_reader::AtlasText;
using nlohmann::json;

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// What the full parser gives for each field the loader reads, compared with the quick reading.
void ExpectSameAsFullParser(const std::string& text, const AtlasText& quick) {
  const json doc = json::parse(text);
  ASSERT_EQ(quick.hasImage, doc.contains("image"));
  if (quick.hasImage) {
    EXPECT_EQ(quick.image, doc["image"].get<std::string>());
  }
  ASSERT_EQ(quick.hasPixelsPerUnit, doc.contains("pixelsPerUnit"));
  if (quick.hasPixelsPerUnit) {
    EXPECT_EQ(Bits(quick.pixelsPerUnit), Bits(doc["pixelsPerUnit"].get<float>()));
  }
  ASSERT_EQ(quick.hasSprites, doc.contains("sprites"));
  if (!quick.hasSprites) return;
  const json& sprites = doc["sprites"];
  ASSERT_EQ(quick.sprites.size(), sprites.size());
  std::size_t i = 0;
  for (auto it = sprites.begin(); it != sprites.end(); ++it, ++i) {
    const atlas_reader::SpriteText& s = quick.sprites[i];
    EXPECT_EQ(s.name, it.key());
    const json& node = it.value();
    ASSERT_EQ(s.hasRect, node.contains("rect")) << s.name;
    for (std::size_t k = 0; s.hasRect && k < 4; ++k) EXPECT_EQ(Bits(s.rect[k]), Bits(node["rect"][k].get<float>())) << s.name;
    ASSERT_EQ(s.hasPivot, node.contains("pivot")) << s.name;
    for (std::size_t k = 0; s.hasPivot && k < 2; ++k) EXPECT_EQ(Bits(s.pivot[k]), Bits(node["pivot"][k].get<float>())) << s.name;
    ASSERT_EQ(s.hasOutline, node.contains("outline")) << s.name;
    if (!s.hasOutline) continue;
    const json& paths = node["outline"];
    ASSERT_EQ(s.outline.size(), paths.size()) << s.name;
    for (std::size_t p = 0; p < paths.size(); ++p) {
      ASSERT_EQ(s.outline[p].size(), paths[p].size()) << s.name;
      for (std::size_t q = 0; q < paths[p].size(); ++q) {
        EXPECT_EQ(Bits(s.outline[p][q].x), Bits(paths[p][q][0].get<float>())) << s.name;
        EXPECT_EQ(Bits(s.outline[p][q].y), Bits(paths[p][q][1].get<float>())) << s.name;
      }
    }
  }
}

TEST(AtlasReaderTest, ReadsWhatTheFullParserReadsToTheBit) {
  const std::vector<std::string> texts = {
      // Numbers of every form, and the sprites out of order (the full parser orders them by name).
      R"({"image": "A.png", "pixelsPerUnit": 100.0, "sprites": {
         "zebra": {"rect": [0, 0, 32, 32], "pivot": [0.5, -0], "outline": [[[-0.0, 1e2], [1E-2, 2.5e+1], [-1.25, 0.1]]]},
         "ant": {"rect": [123456789012345678, 18446744073709551615, 18446744073709551616, -9223372036854775808],
                 "pivot": [0.30000000000000004, 0.1000000000000000055511151231257827]},
         "Bee": {"rect": [1.0000000596046448, 3.4028234663852886e38, 1e-45, 7e-46]}}})",
      // Keys it does not read, at every level, with values of every kind; tabs and carriage returns.
      "{\t\"comment\": {\"a\": [true, false, null, \"x\", -1.5e3, {}], \"b\": []},\r\n"
      " \"image\": \"B.png\", \"sprites\": {\"one\": {\"extra\": [[1, 2], {\"c\": null}], \"rect\": [1, 2, 3, 4],"
      " \"outline\": []}}, \"tail\": \"\"}",
      R"({"image": "C.png", "sprites": {}})",
      R"({"sprites": {"noRect": {}}})",
      R"( {} )",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto quick = atlas_reader::Read(text);
    ASSERT_TRUE(quick.has_value());
    ExpectSameAsFullParser(text, *quick);
  }
  const auto first = atlas_reader::Read(texts[0]);
  ASSERT_EQ(first->sprites.size(), 3u);
  EXPECT_EQ(first->sprites[0].name, "Bee");  // byte order, as the full parser's map
  EXPECT_EQ(first->sprites[2].name, "zebra");
  EXPECT_TRUE(std::signbit(first->sprites[2].outline[0][0].x));   // -0.0 is a double: -0
  EXPECT_FALSE(std::signbit(first->sprites[2].pivot[1]));         // -0 is an integer: +0
}

TEST(AtlasReaderTest, GivesUpOnWhatTheBakerNeverWrites) {
  const std::vector<std::string> texts = {
      R"({"image": "A.png", "sprites": {"c\u0061t": {"rect": [0, 0, 1, 1]}}})",        // an escape
      "{\"image\": \"A.png\", \"sprites\": {\"caf\xc3\xa9\": {\"rect\": [0, 0, 1, 1]}}}",  // past ASCII
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 1, 1]}, "cat": {"rect": [0, 0, 2, 2]}}})",
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 1, 1], "rect": [0, 0, 2, 2]}}})",
      R"({"image": "A.png", "image": "B.png", "sprites": {}})",
      "\xef\xbb\xbf{\"image\": \"A.png\", \"sprites\": {}}",                             // a byte-order mark
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 1, 1e400]}}})",          // out of range
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 01, 1]}}})",             // not JSON
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 1.]}}})",
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 1, 1]}}} x)",
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 1]}}})",                 // three numbers
      R"({"image": "A.png", "sprites": {"cat": {"rect": {"x": 0}}}})",
      R"({"image": 7, "sprites": {}})",
      R"({"image": "A.png", "sprites": []})",
      R"({"image": "A.png", "sprites": {"cat": {"outline": [[[0, 0], [1]]]}}})",
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 1, 1]}},})",            // a trailing comma
      R"([1, 2])",
      "",
      R"({"image": "A.png", "sprites": {"cat": {"rect": [0, 0, 1, tru]}}})",
  };
  for (const std::string& text : texts) EXPECT_FALSE(atlas_reader::Read(text).has_value()) << text;
}

}  // namespace
}  // namespace zoomix
