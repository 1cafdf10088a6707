// AutoPlayer: a scripted player inside the real game (`zoomix --autoplay`). Like a patient person it
// looks at the floor about twice a second and does one thing: taps a closed basket, harvests a ripe
// tree, or carries an animal onto a twin (Babies, Teens and Adults, so heroes go to their jails). It
// goes through the animals' own touch handlers at their screen points, so it plays the game's real
// rules. Every few seconds it visits the shops and pays in gold, through the shops' purchase path,
// for what a careful person would buy: power-ups of the open zones, tree levels and dresses once
// they cost at most two minutes of income, and otherwise animals of the newest species the
// animal shop sells while their world has room; it takes the offline earnings when offered.
// From a fresh record it follows the tutorial like a new player: it taps the box and the control
// the tutorial's hand points at, carries the two tutorial animals together, and waits while a
// lesson plays; the end of each lesson is a milestone, and the summary names when each ended.
// Once the lessons have opened them it claims the achievements' diamonds and spins the lucky
// wheel's daily free spin.
// It prints one line per milestone (game time, what happened, gold) and a summary at the end.
// The wall clock follows the game clock from a fixed start, so a run depends only on --seed.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Animal;
struct ItemData;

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
  // Purchases, all paid in gold through PlayerManager::Buy like a shop cell's gold button.
  int animalsBought = 0;
  int powerUpsBought = 0;
  int treeLevelsBought = 0;
  int dressesBought = 0;
  double goldSpent = 0.0;
  int offlineTaken = 0;
  int achievementsClaimed = 0;
  int achievementDiamonds = 0;
  int wheelSpins = 0;

  // An upgrade (power-up, tree level, dress) is bought once it costs at most this many seconds of
  // the zoo's income, and the gold for the cheapest such upgrade is kept back from animal buys.
  float upgradeIncomeSeconds = 120.0f;
  // Seconds between two visits to the shops.
  float shopSeconds = 5.0f;

 private:
  Routine Play();
  bool TapBasket();
  bool HarvestTree();
  bool MergeTwins();
  void Drag(Animal& from, Animal& onto);
  bool TakeOfflineEarnings();
  // The tutorial (AutoPlayerTutorial.cpp): true when a lesson took this look (a tap, a merge, or
  // waiting for the lesson's next step).
  bool FollowTutorial();
  bool MergeTutorialAnimals();
  // Closes a bottom-bar window left open when its lesson ended; true when one was open.
  bool CloseLessonWindow();
  void NoteLessons();
  std::string LessonSummary() const;
  // Rewards (AutoPlayerRewards.cpp): true when this look claimed an achievement or took a step
  // of the wheel panel.
  bool ClaimAchievement();
  bool SpinFreeWheel();
  bool Shop();
  std::vector<const ItemData*> UpgradeOffers() const;
  const ItemData* AnimalOffer() const;
  bool BuyItem(const ItemData& item);
  // Counts a purchase made (its milestone, the gold spent).
  void NotePurchase(const ItemData& item, float cost);
  // A purchase the tutorial's price tap started: counted once the record shows it.
  void NoteTutorialPurchase();
  void Milestone(const std::string& what);
  static std::string SpeciesName(std::int32_t id);

  std::set<std::int32_t> speciesSeen_;
  std::set<std::int32_t> speciesBought_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> failed_;  // pairs whose drop did not merge
  bool summaryDone_ = false;
  bool wheelPrizeNoted_ = false;
  double wheelCloseAsked_ = -1e9;  // game time of the last tap on the wheel panel's close button
  struct PendingPurchase {
    std::int32_t itemId = -1;
    float cost = 0.0f;
    std::int32_t owned = 0;
  };
  PendingPurchase tutorialPurchase_;
  std::array<double, 6> lessonEnds_{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0};  // game seconds, -1 not yet
  ListenerId countedListener_ = 0;
  ListenerId worldListener_ = 0;
  ListenerId zoneListener_ = 0;
};

}  // namespace zoomix
