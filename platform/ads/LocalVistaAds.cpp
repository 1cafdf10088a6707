#include "platform/ads/LocalVistaAds.h"

#include "engine/core/MainThreadQueue.h"
#include "platform/ads/VideoOverlay.h"

namespace zoomix {

LocalVistaAds::LocalVistaAds(const AdsSettings& settings) : settings_(settings), load_(settings.secondNetwork) {}

void LocalVistaAds::Initialize(const std::string& /*gameId*/, bool testMode) {
  initialized_ = true;
  testMode_ = testMode;
  load_.Start();
}

bool LocalVistaAds::IsReady(const std::string& placementId) {
  if (!initialized_ || placementId != kPlacement) return false;
  // The network keeps trying: a load that came back empty is followed by the next one.
  if (load_.Poll() == AdLoad::State::Idle) load_.Start();
  return load_.Poll() == AdLoad::State::Loaded;
}

void LocalVistaAds::Show(const std::string& placementId, const ShowOptions& options) {
  // Nothing ready, or another video on screen (the ready one then stays for later).
  if (!IsReady(placementId) || VideoOverlay::Current()) {
    Report(options, ShowResult::Failed);
    return;
  }
  load_.Consume();
  load_.Start();
  if (AdLoad::Roll(settings_.secondNetwork.failRate)) {
    Report(options, ShowResult::Failed);
    return;
  }
  std::weak_ptr<int> alive = life_;
  VideoOverlay::Play({kNetworkName, settings_.videoSeconds, testMode_, [this, alive, options](bool watched) {
                        if (!alive.expired()) Report(options, watched ? ShowResult::Finished : ShowResult::Skipped);
                      }});
}

void LocalVistaAds::Report(const ShowOptions& options, ShowResult result) {
  if (!options.resultCallback) return;
  std::weak_ptr<int> alive = life_;
  MainThreadQueue::Post([callback = options.resultCallback, alive, result] {
    if (!alive.expired()) callback(result);
  });
}

}  // namespace zoomix
