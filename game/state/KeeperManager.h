// KeeperManager: the offline earnings of the gameplay scene, reached through Instance(). While the
// player is away the keeper pays each opened zone's production for the time away, up to the
// zone's keeper cap (the keeper table's seconds for its keeper level), plus a second share for the
// part of the absence a timed double production was still running. Short absences are paid
// silently; a longer one is offered through OnOfferShown, which the offline-earnings popup shows.
//
// The manager keeps the time the player left (the record's lastLogin, stamped on focus loss, pause,
// quit and its destruction) and `collectedGold`, the coins the popup holds back while the player
// decides to double them: a pause puts them into the saved gold and the resume takes them out
// again, so they survive the app being ended during a video and are never paid twice.
//
// A clock set back makes the time away negative: such an absence pays nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class KeeperManager : public Component, public Singleton<KeeperManager> {
 public:
  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Absences paid (after the keeper cap) in at most this many seconds are paid without a popup.
  float minDisplayTime = 180.0f;
  // Length of one timed double production, in seconds (four hours).
  float doubleDuration = 14400.0f;

  std::vector<float> goldPerSec;  // coins per second of each opened zone, by zone index
  float keeperMoney = 0.0f;       // computed and not yet paid
  float rewardTime = 0.0f;        // paid seconds of the zone computed last
  float maxRewardTime = 0.0f;     // the largest paid seconds of the zones in this computation
  float collectedGold = 0.0f;     // taken out of keeperMoney while a doubling is decided

  // The record's lastLogin as ticks; setting stores a zone-less date-time.
  std::int64_t lastTimePlay() const;
  void SetLastTimePlay(std::int64_t ticks);
  // When the record's double production started, in ticks; 0 when it never ran (or is unreadable).
  std::int64_t startDoubleCoinTime() const;

  // Computes and pays (or offers) the coins of an absence: `time` seconds, or since the last
  // login when 0.
  void CalculateAndDisplayMoneyInfo(std::int64_t time);
  void CollectMoney();
  // The record's lastLogin = UTC now, unless there is no player manager or "first_play" is 1
  // (no record of this player exists yet).
  void SaveData();
  void RetrieveData();
  void CalculateGoldPerSec();
  void CalculateTotalMoney(std::int64_t time);
  // Seconds of the absence during which the double production still ran, between 0 and `passed`.
  float GetOfflineDoubleCoinTime(float passed) const;
  void DisplayKeeperInfo();

  // Whether the offer is up (a popup made later shows it from here).
  bool offerShown() const { return offerShown_; }
  // Raised with the coins and the paid seconds of the last zone when the offer opens; and when it
  // closes without the popup's doing (the app went to the background and paid it).
  Event<float, float> OnOfferShown;
  Event<> OnOfferClosed;
  // The popup's answer: the offer is settled (taken, or held in collectedGold for doubling).
  void CloseOffer() { offerShown_ = false; }

 private:
  bool offerShown_ = false;
};

}  // namespace zoomix
