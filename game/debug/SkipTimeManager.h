// SkipTimeManager: the testers' time panel. It keeps two counters in seconds, the time played and
// the time played plus away, in the preferences "played_time" and "played_offline_time", shows them
// as "Played: 0d:0h:5m:3s" and "Total: ...", and has three buttons: skip time (the seconds input is
// added to both counters and paid as offline earnings), add money (the gold input) and reset the
// player (fresh record, all preferences deleted, the app quits). The drawn panel comes with the UI.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace zoomix {

class SkipTimeManager : public Component {
 public:
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  void OnClickSkipTime();
  void OnClickAddMoney();
  void OnClickResetPlayerData();

  // "{0}d:{1}h:{2}m:{3}s" with days, hours of the day, minutes and seconds.
  static std::string FormatDuration(std::int64_t seconds);

  std::int64_t playedTime = 0;
  std::int64_t playedAndOfflineTime = 0;
  std::string secondsInput;  // the panel's two inputs
  std::string goldInput;
  std::string playedLabel;   // the panel's two labels
  std::string totalLabel;

 private:
  Routine CountSeconds();
  void AddTimeAway();
  void AddSeconds(std::int64_t seconds);
  void RefreshLabels();
  void Store() const;
  // The longest keeper cap over the opened zones, in whole seconds.
  static std::int64_t LargestKeeperCap();
};

}  // namespace zoomix
