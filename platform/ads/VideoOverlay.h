// VideoOverlay: what a local ad network shows as its video. A screen-space canvas of its own, drawn
// above every other canvas, with a dark backdrop that takes every pointer (nothing under it can be
// touched while the video plays), a moving picture, a progress bar, a countdown and a skip button.
// After `seconds` of game time it ends as watched; the skip button ends it early as not watched.
// Either way it calls onEnd once (inside the frame: the network turns that into its queued result)
// and removes itself. It survives scene loads; only one plays at a time.
//
//   VideoOverlay::Play({"Vista Ads", 15.0f, true, [](bool watched) { ... }});
#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace zoomix {

class Button;
class Image;
class RectTransform;
class Text;

struct VideoOverlayOptions {
  std::string network;              // shown as the advertiser line
  float seconds = 15.0f;            // length of the video in game seconds
  bool testMode = false;            // marks the video as a test ad
  std::function<void(bool watched)> onEnd;
};

class VideoOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 30000;

  // Builds the overlay and starts the video; nullptr (and no onEnd) while another one plays.
  static VideoOverlay* Play(VideoOverlayOptions options);
  // The video on screen, or nullptr.
  static VideoOverlay* Current();

  void Update() override;

  // The skip button: ends the video as not watched.
  void Skip();
  float remainingSeconds() const;
  const std::string& network() const { return options_.network; }
  Button* skipButton() const;
  Text* countdownLabel() const;

 private:
  void Build();
  void End(bool watched);
  void ShowTime();

  VideoOverlayOptions options_;
  float elapsed_ = 0.0f;
  bool ended_ = false;
  Handle<Button> skipButton_;
  Handle<Text> countdown_;
  Handle<Image> progress_;
  Handle<Image> screen_;
  Handle<RectTransform> ball_;
  int shownSeconds_ = -1;
};

}  // namespace zoomix
