// KeeperManager: the offline earnings of the gameplay scene, reached through Instance(). For now
// CalculateAndDisplayMoneyInfo only writes to the game log that it was asked, and the manager keeps
// the time the player left: SaveData stamps the record's lastLogin with UTC now on focus loss,
// pause, quit and its destruction, and a pause (the app sent to the background) also writes the
// save file. The computation, the popup and the coins held back while a video plays come with the
// offline earnings.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class KeeperManager : public Component, public Singleton<KeeperManager> {
 public:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Computes and pays (or offers) the coins of an absence: `time` seconds, or since the last
  // login when 0.
  void CalculateAndDisplayMoneyInfo(std::int64_t time);
  // The record's lastLogin = UTC now, unless there is no player manager or "first_play" is 1
  // (no record of this player exists yet).
  void SaveData();
};

}  // namespace zoomix
