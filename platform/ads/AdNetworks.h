// AdNetworks: the two rewarded-video networks this build uses. On a desktop these are the local
// networks, set up from AdsSettings::Load() (content/ads.json, then ads.json in the data folder).
#pragma once
#include <memory>

#include "platform/ads/RewardBasedVideo.h"
#include "platform/ads/VistaAds.h"

namespace zoomix {

struct AdNetworkPair {
  std::unique_ptr<RewardBasedVideo> first;
  std::unique_ptr<VistaAds> second;
};

AdNetworkPair CreateAdNetworks();

}  // namespace zoomix
