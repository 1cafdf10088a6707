/*
 * Builds the pair of rewarded-video networks from a single settings read, so both are created with
 * the same values.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/ads/AdsSettings.h"
#include "platform/ads/LocalRewardBasedVideo.h"
#include "platform/ads/LocalVistaAds.h"

namespace zoomix {

AdNetworkPair CreateAdNetworks() {
  const AdsSettings settings = AdsSettings::Load();
  return {std::make_unique<LocalRewardBasedVideo>(settings), std::make_unique<LocalVistaAds>(settings)};
}

}  // namespace zoomix
