/*
 * Draws a timed sample video over the game and reports once whether it ran to its end. Play stores
 * the options, then Build creates the widgets from them; after that Update adds up game time,
 * ShowTime redraws from elapsed_, and End closes the overlay, called by Update when the time is up
 * or by Skip. One shared handle marks the overlay on screen and keeps a second Play from starting.
 */
#include "platform/ads/VideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace zoomix {
namespace {

// A handle, not a raw pointer: it reads as null once the overlay is destroyed, so End need not
// clear it.
Handle<VideoOverlay>& CurrentOverlay() {
  static Handle<VideoOverlay> current;
  return current;
}

using UiBuild::Box;
using UiBuild::Label;
using UiBuild::Paint;

// The picture's colour wanders slowly round the hue circle, so the "video" visibly plays.
Color Hue(float t) {
  // h runs from 0 to 6 in 12.5 seconds, one unit per sixth of the circle, and x is the channel
  // rising or falling within it. At t = 0 the colour is red; at 6.25, h is 3 and x is 1, giving
  // cyan.
  const float h = std::fmod(t * 0.08f, 1.0f) * 6.0f;
  const float x = 1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f);
  float r = 0, g = 0, b = 0;
  if (h < 1) { r = 1; g = x; } else if (h < 2) { r = x; g = 1; } else if (h < 3) { g = 1; b = x; }
  else if (h < 4) { g = x; b = 1; } else if (h < 5) { r = x; b = 1; } else { r = 1; b = x; }
  return Color(0.25f + 0.45f * r, 0.25f + 0.45f * g, 0.25f + 0.45f * b);
}

}  // namespace

VideoOverlay* VideoOverlay::Current() { return CurrentOverlay().Get(); }

VideoOverlay* VideoOverlay::Play(VideoOverlayOptions options) {
  if (Current()) return nullptr;
  GameObject* root = GameObject::Create("RewardedVideoOverlay");
  DontDestroyOnLoad(root);
  VideoOverlay* overlay = root->AddComponent<VideoOverlay>();
  overlay->options_ = std::move(options);
  // A negative length becomes 0; such a video counts as watched at its first Update.
  overlay->options_.seconds = std::max(overlay->options_.seconds, 0.0f);
  overlay->Build();
  CurrentOverlay() = overlay;
  return overlay;
}

void VideoOverlay::Build() {
  Canvas* canvas = gameObject().AddComponent<Canvas>();
  canvas->SetSortingOrder(kSortingOrder);
  Transform& root = transform();

  // Reaches far past the canvas (the safe area) so no pointer anywhere on the window gets through.
  RectTransform* backdrop = RectTransform::Create("Backdrop", &root);
  backdrop->SetAnchors({0, 0}, {1, 1});
  backdrop->SetOffsetMin({-4000, -4000});
  backdrop->SetOffsetMax({4000, 4000});
  Paint(backdrop, Color(0.02f, 0.02f, 0.04f, 0.96f), 0, true);

  RectTransform* screen = Box("Screen", root, {0.5f, 0.5f}, {0, 60}, {1000, 1400});
  screen_ = Paint(screen, Hue(0), 40, false);
  RectTransform* ball = Box("Ball", screen->transform(), {0.5f, 0.5f}, {0, 0}, {220, 220});
  Paint(ball, Color(1, 1, 1, 0.85f), 110, false);
  ball_ = ball;
  Label(Box("Title", screen->transform(), {0.5f, 1}, {0, -120}, {900, 110}), "Sample video", 80, Color::white(), true)
      ->SetOutline(true, Color(0, 0, 0, 0.5f), 3);
  Label(Box("Advertiser", screen->transform(), {0.5f, 0}, {0, 140}, {900, 70}), options_.network, 46,
        Color(1, 1, 1, 0.9f), false);
  if (options_.testMode) {
    Label(Box("TestMode", screen->transform(), {0, 1}, {150, -40}, {260, 60}), "TEST AD", 36,
          Color(1.0f, 0.9f, 0.3f), true);
  }

  RectTransform* bar = Box("ProgressBar", root, {0.5f, 0.5f}, {0, -700}, {1000, 24});
  Paint(bar, Color(1, 1, 1, 0.2f), 12, false);
  RectTransform* fill = RectTransform::Create("Fill", &bar->transform());
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({0, 0});
  Image* fillImage = Paint(fill, Color(1.0f, 0.78f, 0.2f), 0, false);
  fillImage->SetType(Image::Type::Filled);
  fillImage->SetFillMethod(Image::FillMethod::Horizontal);
  fillImage->SetFillAmount(0.0f);
  progress_ = fillImage;

  countdown_ = Label(Box("Countdown", root, {0.5f, 0.5f}, {0, -790}, {900, 90}), "", 54, Color::white(), true);

  RectTransform* skip = Box("Skip", root, {1, 1}, {-150, -90}, {240, 100});
  Image* face = Paint(skip, Color(0.15f, 0.15f, 0.18f, 0.9f), 50, true);
  RectTransform* caption = RectTransform::Create("Label", &skip->transform());
  caption->SetAnchors({0, 0}, {1, 1});
  caption->SetSizeDelta({0, 0});
  Label(caption, "Skip", 48, Color::white(), true);
  Button* button = skip->gameObject().AddComponent<Button>();
  button->SetTargetGraphic(face);
  button->onClick().AddListener([this] { Skip(); });
  skipButton_ = button;
  ShowTime();
}

Button* VideoOverlay::skipButton() const { return skipButton_.Get(); }
Text* VideoOverlay::countdownLabel() const { return countdown_.Get(); }

float VideoOverlay::remainingSeconds() const { return std::max(options_.seconds - elapsed_, 0.0f); }

void VideoOverlay::ShowTime() {
  // A length of 0 shows a full bar instead of dividing by zero.
  if (Image* bar = progress_.Get()) bar->SetFillAmount(options_.seconds > 0 ? elapsed_ / options_.seconds : 1.0f);
  if (Image* screen = screen_.Get()) screen->SetColor(Hue(elapsed_));
  if (RectTransform* ball = ball_.Get()) {
    // The ball's centre moves at most 300 sideways and 260 up or down; with its half size of 110
    // it reaches 410 and 370, inside the 1000 by 1400 picture.
    ball->SetAnchoredPosition({300.0f * std::sin(elapsed_ * 1.7f), 260.0f * std::sin(elapsed_ * 2.9f)});
  }
  // Rounded up: 14.2 seconds left reads as 15, and 0 appears only when no time is left. The label
  // is rewritten only when this number changes; the initial -1 in shownSeconds_ makes the first
  // call write it.
  const int seconds = static_cast<int>(std::ceil(remainingSeconds()));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  if (Text* label = countdown_.Get()) label->SetText("Reward in " + std::to_string(seconds) + " s");
}

void VideoOverlay::Update() {
  if (ended_) return;
  elapsed_ += Time::deltaTime();
  ShowTime();
  // The small margin absorbs float rounding in the sum, so 14.99995 of 15 seconds ends now and not
  // a frame later.
  if (elapsed_ + 1e-4f >= options_.seconds) End(true);
}

void VideoOverlay::Skip() {
  if (!ended_) End(false);
}

// Sets ended_ first, so an Update or Skip that still comes in cannot report a second time. The
// callback is moved to a local because it is called after the object has been handed to Destroy.
void VideoOverlay::End(bool watched) {
  ended_ = true;
  // A destroyed object reads as none at once, so the next video may start in this same frame.
  std::function<void(bool)> onEnd = std::move(options_.onEnd);
  Destroy(&gameObject());
  if (onEnd) onEnd(watched);
}

}  // namespace zoomix
