// AdLoad: the loading of one video by a local network, timed on the game clock. A load started at
// time t is answered at t + loadSeconds; whether it got a video was rolled (fillRate) when it
// started. Polling finds out whether the answer is in; nothing runs between polls.
#pragma once
#include "platform/ads/AdsSettings.h"

namespace zoomix {

class AdLoad {
 public:
  enum class State { Idle, Loading, Loaded };

  explicit AdLoad(const AdNetworkSettings& settings) : settings_(settings) {}

  // Starts a load unless one is under way or a video is loaded. True when it started one.
  bool Start();
  // The state now; a load whose answer is due becomes Loaded or, without a video, Idle again.
  State Poll();
  // The loaded video was shown (or failed to): back to Idle.
  void Consume() { state_ = State::Idle; }

  // True with the chance p (0 never and 1 always, without touching the random generator).
  static bool Roll(float p);

 private:
  AdNetworkSettings settings_;
  State state_ = State::Idle;
  double answerAt_ = 0.0;
  bool filled_ = false;
};

}  // namespace zoomix
