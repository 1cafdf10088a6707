// VistaAds: the second rewarded-video network, as the game uses it: initialised with a game id (in
// test mode for debug builds), it loads videos by itself and keeps one ready per placement; a show
// names the placement and hands over options whose callback gets the result. A phone build puts the
// network's SDK behind this interface; the desktop has LocalVistaAds.
//
// The result callback runs on the main thread at the start of a frame after the call
// (MainThreadQueue), never inside it.
#pragma once
#include <functional>
#include <string>

namespace zoomix {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

class VistaAds {
 public:
  virtual ~VistaAds() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // A video for this placement is ready to show.
  virtual bool IsReady(const std::string& placementId) = 0;
  // Shows the placement's video; without one ready the result is Failed.
  virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
};

}  // namespace zoomix
