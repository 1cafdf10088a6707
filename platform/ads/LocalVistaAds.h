// LocalVistaAds: the second network on a desktop. From Initialize on it keeps loading by itself: a
// load takes the settings' loadSeconds and gets a video with the chance fillRate; a load without a
// video is followed by the next one, and a shown video by a fresh load. Its one placement is
// "rewardedVideo". A shown video plays in a VideoOverlay of videoSeconds (failing at once with the
// chance failRate); the result (Finished, Skipped or Failed) is queued to the main thread and never
// arrives after the object is gone.
#pragma once
#include <memory>

#include "platform/ads/AdLoad.h"
#include "platform/ads/AdsSettings.h"
#include "platform/ads/VistaAds.h"

namespace zoomix {

class LocalVistaAds final : public VistaAds {
 public:
  static constexpr const char* kNetworkName = "Vista Ads";
  static constexpr const char* kPlacement = "rewardedVideo";

  explicit LocalVistaAds(const AdsSettings& settings);

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) override;
  void Show(const std::string& placementId, const ShowOptions& options) override;

  bool testMode() const { return testMode_; }

 private:
  void Report(const ShowOptions& options, ShowResult result);

  AdsSettings settings_;
  AdLoad load_;
  bool initialized_ = false;
  bool testMode_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace zoomix
