/*
 * Builds a hidden progress bar once and shows it for a tapped tree through a coroutine. StartTimer
 * replaces the running display with a new one, and Display rewrites the bar and its text once a
 * frame from the tree's finish time and interval. The bar object is reached as the parent of the
 * fill picture, so sliderTimer doubles as the sign that Start has built everything.
 */
#include "game/floor/TreeTimerManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localize/Localization.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/FloorArt.h"
#include "game/floor/Tree.h"

namespace zoomix {
namespace {

constexpr float kShowSeconds = 5.0f;
constexpr int kCanvasOrder = 6;

}  // namespace

void TreeTimerManager::Awake() { ClaimInstance(); }

void TreeTimerManager::Start() {
  // A picture that is already set means the bar exists, so a repeated start does not build a
  // second one.
  if (sliderTimer) return;
  gameObject().AddComponent<Canvas>()->SetSortingOrder(kCanvasOrder);
  RectTransform* bar = RectTransform::Create("TreeTimer", &transform());
  bar->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  bar->SetSizeDelta({560.0f, 60.0f});
  bar->SetAnchoredPosition({0, 560.0f});
  Image* back = bar->gameObject().AddComponent<Image>();
  back->SetSprite(FloorArt::Get("PROGRESS_BG", 6.0f, 0.6f, Color(0.2f, 0.2f, 0.25f, 0.8f)));
  back->SetRaycastTarget(false);
  RectTransform* fill = RectTransform::Create("Fill", &bar->transform());
  // Stretched anchors with these insets leave the fill 536 by 40 inside the 560 by 60 bar.
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetOffsetMin({12, 10});
  fill->SetOffsetMax({-12, -10});
  sliderTimer = fill->gameObject().AddComponent<Image>();
  sliderTimer->SetSprite(FloorArt::Get("PROGRESS_FILL", 5.8f, 0.4f, Color(0.4f, 0.85f, 0.4f)));
  sliderTimer->SetType(Image::Type::Filled);
  sliderTimer->SetFillMethod(Image::FillMethod::Horizontal);
  sliderTimer->SetRaycastTarget(false);
  RectTransform* label = RectTransform::Create("Time", &bar->transform());
  label->SetAnchors({0, 0}, {1, 1});
  textTimer = label->gameObject().AddComponent<Text>();
  if (const Localization* loc = Localization::Instance()) textTimer->SetFont(loc->SelectedLangFont());
  textTimer->SetFontSize(40);
  textTimer->SetBold(true);
  textTimer->SetColor(Color::white());
  textTimer->SetAlignment(TextAnchor::MiddleCenter);
  textTimer->SetRaycastTarget(false);
  // Only the bar is switched off; this component's own object stays active and can run the display
  // routine.
  bar->gameObject().SetActive(false);
}

bool TreeTimerManager::Showing() const { return sliderTimer && sliderTimer->transform().parent()->gameObject().activeSelf(); }

// Whole seconds are split without wrapping the hours: 3725 seconds give "01:02:05" and 100 hours
// give "100:00:00". Negative counts show as zero.
std::string TreeTimerManager::FormatElapsed(std::int64_t ticks) {
  const std::int64_t seconds = std::max<std::int64_t>(0, ticks / kTicksPerSecond);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buffer;
}

void TreeTimerManager::StartTimer(std::int32_t worldIdx, Tree* tree) {
  // The old routine has to stop first, or its end would hide the bar while the new one is still
  // using it.
  if (display_) StopCoroutine(display_);
  if (!tree || !sliderTimer) return;
  display_ = StartCoroutine(Display(worldIdx, tree));
}

Routine TreeTimerManager::Display(std::int32_t worldIdx, Tree* tree) {
  GameObject& shown = sliderTimer->transform().parent()->gameObject();
  shown.SetActive(true);
  // The tree can be destroyed between frames, so the raw pointer is not kept across the wait; the
  // handle is asked again on each pass.
  Handle<Tree> treeHandle(tree);
  float t = 0.0f;
  for (;;) {
    Tree* current = treeHandle.Get();
    const ZoneManager* zones = ZoneManager::Instance();
    if (!current || current->IsFullCondition() || !zones || zones->currentWorldIndex != worldIdx) break;
    const std::int64_t total = static_cast<std::int64_t>(current->GetInterval() * static_cast<float>(kTicksPerSecond));
    const std::int64_t remaining = current->finishedTime - Clock::UtcNow();
    const std::int64_t elapsed = total - remaining;
    // With an interval of 600 seconds and 150 remaining, the fill is 0.75 and the text reads 450
    // seconds, "00:07:30". A zero interval shows a full bar instead of dividing by zero.
    sliderTimer->SetFillAmount(total > 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(total) : 1.0f);
    textTimer->SetText(FormatElapsed(elapsed));
    co_await NextFrame{};
    t += Time::fixedDeltaTime();
    if (t > kShowSeconds) break;
  }
  shown.SetActive(false);
  // Clearing the handle tells StartTimer that there is no display left to stop.
  display_ = RoutineHandle{};
}

}  // namespace zoomix
