// Text: a label drawn with SDL_ttf. Font family (found through fontconfig), size in UI units, bold,
// colour, one of nine alignments, wrapping inside the box, line spacing, best fit (the largest size
// between minSize and maxSize that fits the box), an outline and a drop shadow, and the rich tags
// <size=N> and <color=#RRGGBB>. The picture is rendered at the canvas's pixel size only when the
// text or its look changes, and textures are shared between labels that look the same, so a
// still label costs nothing per frame and fades (alpha) never re-render.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRasterizer.h"

namespace zoomix {

class Texture;
struct CachedTextPicture;

class Text : public Graphic, public LayoutSource {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  const std::string& font() const { return family_; }
  void SetFont(std::string family);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool on);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  // When on (the default) lines break at the box's width; off, lines run as long as they are.
  bool wrap() const { return wrap_; }
  void SetWrap(bool on);
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool on);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f);
  void SetOutline(bool on, Color color = Color::black(), float distance = 2.0f);
  void SetShadow(bool on, Color color = Color(0, 0, 0, 0.5f), Vector2 offset = {2.0f, -2.0f});

  // Size that shows the whole text: unwrapped width, and the height at the box's width.
  Vector2 PreferredSize() override;
  // Width in UI units of one line of plain text in this label's font (caret placement).
  float MeasureLine(const std::string& plain);
  // The size best fit settled on at the last render (the font size when best fit is off).
  float renderedFontSize() const { return renderedSize_; }
  // Lines of the last render (tests, layout).
  int renderedLineCount() const { return renderedLines_; }
  // Width and height in UI units of the text block of the last render, at the size best fit
  // settled on: what must fit the box for no text to spill out of it.
  Vector2 renderedBlockSize() const;
  // The last render broke a word between letters because it was wider than the box (Chinese and
  // Japanese break between characters by rule, which does not count).
  bool renderedBrokenWord() const;

  void Draw(UiDrawContext& context) override;
  // Renders now if anything changed (the draw pass does this itself).
  void Rebuild(float canvasScale);

  // Texture entries alive in the shared cache (statistics, tests).
  static std::size_t cachedPictureCount();

 private:
  void Invalidate();
  void OnColorChanged(Color previous) override;
  TextStyle Style() const;
  float CanvasScale();

  std::string text_;
  std::string family_;
  float fontSize_ = 32.0f;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
  bool richText_ = true;
  float lineSpacing_ = 1.0f;
  bool bestFit_ = false;
  float minSize_ = 10.0f;
  float maxSize_ = 40.0f;
  TextEffects effects_{};
  Vector2 outlineUnits_{};  // distance in UI units (converted to pixels at render)
  Vector2 shadowUnits_{2.0f, -2.0f};

  bool dirty_ = true;
  // PreferredSize is asked every frame by a content size fitter: measure only when it can differ.
  bool preferredValid_ = false;
  float preferredScale_ = 0.0f;
  float preferredWidth_ = 0.0f;
  Vector2 preferred_{};
  float renderedScale_ = 0.0f;
  Vector2 renderedBox_{};
  float renderedSize_ = 0.0f;
  int renderedLines_ = 0;
  std::shared_ptr<CachedTextPicture> picture_;
  std::vector<RichTextRun> runs_;
};

}  // namespace zoomix
