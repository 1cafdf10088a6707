// AutoPlayer: a scripted player inside the real game (`zoomix --autoplay`). Like a patient person it
// looks at the floor about twice a second and does one thing: taps a closed basket, harvests a ripe
// tree, or carries an animal onto a twin (Babies, Teens and Adults, so heroes go to their jails). It
// goes through the animals' own touch handlers at their screen points, so it plays the game's real
// rules. It prints one line per milestone (game time, what happened, gold) and a summary at the end.
// The wall clock follows the game clock from a fixed start, so a run depends only on --seed.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Animal;

class AutoPlayer : public Component, public Singleton<AutoPlayer> {
 public:
  // The wall clock of an autoplay run starts here (2024-03-14 10:00:00 UTC).
  static constexpr std::int64_t kStartTicks = 638'461'440'000'000'000LL;
  // Seconds between two looks at the floor.
  float thinkSeconds = 0.5f;
  // Where the lines go (stdout by default).
  std::function<void(const std::string&)> print;

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override { PrintSummary(); }
  void OnDestroy() override;

  // Makes the wall clock follow the game clock from kStartTicks.
  static void DriveWallClock();
  // Prints the summary (also done when the object is destroyed, once).
  void PrintSummary();

  int basketsOpened = 0;
  int merges = 0;
  int heroes = 0;
  int treesHarvested = 0;
  int refused = 0;

 private:
  Routine Play();
  bool TapBasket();
  bool HarvestTree();
  bool MergeTwins();
  void Drag(Animal& from, Animal& onto);
  void Milestone(const std::string& what);

  std::set<std::int32_t> speciesSeen_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> failed_;  // pairs whose drop did not merge
  bool summaryDone_ = false;
  ListenerId countedListener_ = 0;
  ListenerId worldListener_ = 0;
  ListenerId zoneListener_ = 0;
};

}  // namespace zoomix
