// Scenarios of the zoo floor on the real content: a basket delivered and opened, the merge chain
// with the record counts of each step, heroes refused by a full next world, the jail releasing the
// next species and a baby hopping into (and opening) its own world, the last jail of a zone paying
// and opening the next zone, the population limit, a restart restoring the floor, and the pool.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneSetup.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/floor/AnimalMovement.h"
#include "game/floor/AnimalSpawnCoin.h"
#include "game/floor/CoinSpawner.h"
#include "game/floor/House.h"
#include "game/floor/SpawnTimerIcon.h"
#include "game/floor/SpawnerAgent.h"
#include "game/floor/Tree.h"
#include "game/floor/World.h"
#include "game/floor/Jail.h"
#include "game/floor/JailManager.h"
#include "game/progress/AchievementManager.h"
#include "game/state/MessagePanel.h"
#include "tests/game/floor/FloorTestSupport.h"

namespace zoomix::test {
namespace {

Animal* FirstLandedBasket() {
  for (Animal* a : SpawnManager::Instance()->ActiveAnimals()) {
    if (a->lockFlag && a->coll && a->coll->enabled()) return a;
  }
  return nullptr;
}

// The floor's camera keeps its 9:16 picture letterboxed inside the window through resizes, from
// the frame after each one.
TEST_F(FloorTest, TheCameraFitsThePictureToTheWindowAfterEachResize) {
  Boot();
  const auto expected = [] {
    const Rect box = SceneSetup::LetterboxRect(Screen::safeArea());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return Rect{box.x / w, box.y / h, box.width / w, box.height / h};
  };
  EXPECT_EQ(Camera::main()->rect(), expected());
  for (const auto& [w, h] : {std::pair{1000, 960}, std::pair{540, 1400}, std::pair{540, 960}}) {
    Screen::SetSize(w, h);
    game().Step(1.0f / 60.0f);
    EXPECT_EQ(Camera::main()->rect(), expected()) << w << " x " << h;
  }
}

TEST_F(FloorTest, ABasketIsDeliveredAndATapOpensItIntoTheRecord) {
  Boot();
  ASSERT_TRUE(game().RunUntil([] { return FirstLandedBasket() != nullptr; }, 30.0f));
  Animal* basket = FirstLandedBasket();
  EXPECT_EQ(pm().PlayerZones()[0].numBoxes, 1);
  EXPECT_EQ(basket->GetAnimalData()->animalType.id, 1);
  EXPECT_EQ(Count(1, 1), 0);  // a closed basket is not counted yet

  Tap(*basket);
  EXPECT_FALSE(basket->lockFlag);
  EXPECT_EQ(pm().PlayerZones()[0].numBoxes, 0);
  EXPECT_EQ(Count(1, 1), 1);
  // The animal comes out when the smoke ends and starts walking and paying.
  ASSERT_TRUE(game().RunUntil([basket] { return basket->isReady(); }, 2.0f));
  const float gold = pm().Gold();
  game().Step(6.0f);
  EXPECT_GT(pm().Gold(), gold);
}

// Production sleeps until the cycle ends: one payment a cycle (the interval, then the short pause
// before the coin), a tap pays a share and restarts the count, and an animal that stops standing
// ready stops paying at the next frame, keeping what it had counted for when it starts again.
TEST_F(FloorTest, AnAnimalPaysOnceACycleATapRestartsItAndItStopsWhenItNoLongerStands) {
  Boot();
  Animal* a = Spawn(1, 1, Vector3(0, -3, 0));
  const float interval = static_cast<float>(Entry(1, 1).interval);
  CoinSpawner& coins = *CoinSpawner::Instance();
  std::vector<float> paid;  // seconds from the start of each payment
  float clock = 0.0f;
  auto run = [&](float seconds) {
    for (int f = 0; f < static_cast<int>(std::lround(seconds * 60.0f)); ++f) {
      const double before = coins.totalPaid();
      game().Step(1.0f / 60.0f);
      clock += 1.0f / 60.0f;
      if (coins.totalPaid() > before) paid.push_back(clock);
    }
  };
  run(3.0f * interval + 1.0f);
  ASSERT_EQ(paid.size(), 3u);
  EXPECT_NEAR(paid[0], interval + a->animalSpawnCoin->stoppingDuration, 0.05f);
  EXPECT_NEAR(paid[2] - paid[1], interval, 0.05f);

  paid.clear();
  const float tappedAt = clock;
  Tap(*a);
  run(interval + 1.0f);
  ASSERT_EQ(paid.size(), 2u);  // the share, then a whole cycle after the tap
  EXPECT_NEAR(paid[1] - tappedAt, interval + a->animalSpawnCoin->stoppingDuration, 0.05f);

  paid.clear();
  run(interval / 2.0f);
  a->SetIsReady(false);
  run(1.0f / 60.0f);
  EXPECT_FALSE(a->animalSpawnCoin->IsProducing());
  const float counted = a->animalSpawnCoin->spawnCoinTimer();
  run(3.0f * interval);
  EXPECT_TRUE(paid.empty());
  EXPECT_FLOAT_EQ(a->animalSpawnCoin->spawnCoinTimer(), counted);  // time out of production does not count
  const float restartedAt = clock;
  a->MoveAndSpawnCoin();
  run(interval);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NEAR(paid[0] - restartedAt, interval - counted + a->animalSpawnCoin->stoppingDuration, 0.05f);
}

// A walk off screen wakes only every few frames, yet ends on the same frame and at the same spot as
// one on screen, and moves on its way meanwhile.
TEST_F(FloorTest, AWalkOffScreenTakesItsStridesAndEndsWithTheWalkOnScreen) {
  Boot();
  Animal* shown = Spawn(1, 1, Vector3(-1, -3, 0));  // world 0, on screen
  Animal* hidden = Spawn(3, 1, Vector3(-1, -3, 0));  // world 1, off screen
  ASSERT_TRUE(shown->OnScreen());
  ASSERT_FALSE(hidden->OnScreen());
  for (Animal* a : {shown, hidden}) a->StopAnimal();
  int endedShown = -1, endedHidden = -1, frame = 0;
  const Vector3 des(1, -2, 0);
  shown->GetAnimalMovement()->StartMove(des, [&] { endedShown = frame; }, 0.0f, 1.0f);
  hidden->GetAnimalMovement()->StartMove(des, [&] { endedHidden = frame; }, 0.0f, 1.0f);
  bool movedOnTheWay = false;
  for (; frame < 200 && (endedShown < 0 || endedHidden < 0); ++frame) {
    game().Step(1.0f / 60.0f);
    if (frame == 40) movedOnTheWay = hidden->transform().position().x > -0.5f;
  }
  EXPECT_GT(endedShown, 60);
  EXPECT_EQ(endedHidden, endedShown);
  EXPECT_TRUE(movedOnTheWay);
  EXPECT_NEAR(hidden->transform().position().x, shown->transform().position().x, 1e-4f);
  EXPECT_NEAR(hidden->transform().position().y, shown->transform().position().y, 1e-4f);
}

TEST_F(FloorTest, BabiesMergeToTeenToAdultAndAdultsMakeAHeroThatFreesTheNextSpecies) {
  Boot();
  Animal* a = Spawn(1, 1, Vector3(-1, -3, 0));
  Animal* b = Spawn(1, 1, Vector3(1, -3, 0));
  Carry(*a, *b);
  EXPECT_EQ(Count(1, 1), 0);
  EXPECT_EQ(Count(1, 2), 1);

  Animal* t2 = Spawn(1, 2, Vector3(-1, -5, 0));
  std::vector<Animal*> teens = spawns().GetAnimalByData(Entry(1, 2));
  ASSERT_EQ(teens.size(), 2u);
  Carry(*t2, *(teens[0] == t2 ? teens[1] : teens[0]));
  EXPECT_EQ(Count(1, 2), 0);
  EXPECT_EQ(Count(1, 3), 1);

  Animal* a2 = Spawn(1, 3, Vector3(2, -5, 0));
  std::vector<Animal*> adults = spawns().GetAnimalByData(Entry(1, 3));
  ASSERT_EQ(adults.size(), 2u);
  Carry(*a2, *(adults[0] == a2 ? adults[1] : adults[0]));
  EXPECT_EQ(Count(1, 3), 0);  // both adults left the record; the hero is not recorded
  EXPECT_EQ(AchievementManager::Instance()->GetAchievementStep("AC01"), 3u);
  // The rabbit's jail releases the hedgehog, which lives in world 0 too.
  game().Step(2.0f);
  EXPECT_EQ(Count(2, 1), 1);
  EXPECT_TRUE(spawns().GetAnimalByData(Entry(1, 3)).empty());
}

TEST_F(FloorTest, ATapNeverMergesAndADropOnNoTwinDoesNothing) {
  Boot();
  Animal* a = Spawn(1, 1, Vector3(0, -3, 0));
  Spawn(1, 1, Vector3(0, -3, 0));
  Tap(*a);
  Animal* teen = Spawn(1, 2, Vector3(2, -3, 0));
  Carry(*teen, *a);  // a Teen onto a Baby
  EXPECT_EQ(Count(1, 1), 2);
  EXPECT_EQ(Count(1, 2), 1);
}

TEST_F(FloorTest, AHeroIsRefusedWhileTheWorldItsJailFeedsIsFull) {
  Boot();
  // The hedgehog's jail frees the duck of world 1; world 1 holds 16 animals.
  for (int i = 0; i < 16; ++i) Spawn(3, 1, Vector3(0, -3, 0));
  Animal* a = Spawn(2, 3, Vector3(-1, -3, 0));
  Animal* b = Spawn(2, 3, Vector3(1, -3, 0));
  Carry(*a, *b);
  EXPECT_EQ(MessagePanel::LastText(), "The next world is full! 16/16");
  EXPECT_EQ(Count(2, 3), 2);
  EXPECT_EQ(spawns().GetAnimalByData(Entry(2, 3)).size(), 2u);
}

TEST_F(FloorTest, ABabyFreedForAnotherWorldHopsThereAndOpensIt) {
  Boot();
  ASSERT_FALSE(pm().CheckWorldUnlockStatus(1));
  Animal* a = Spawn(2, 3, Vector3(-1, -3, 0));
  Animal* b = Spawn(2, 3, Vector3(1, -3, 0));
  Carry(*a, *b);
  ASSERT_TRUE(game().RunUntil([] { return PlayerManager::Instance()->CheckWorldUnlockStatus(1); }, 5.0f));
  EXPECT_EQ(Count(3, 1), 1);
  std::vector<Animal*> ducks = spawns().GetAnimalByData(Entry(3, 1));
  ASSERT_EQ(ducks.size(), 1u);
  EXPECT_EQ(ducks[0]->gameObject().layer(), ZoneManager::Instance()->GetRenderLayer(1));
  EXPECT_FLOAT_EQ(ducks[0]->render->color().a, 1.0f);  // opaque again after the hop
}

TEST_F(FloorTest, ReleasesTakeABetterLevelByJailQualityOnceTheNextSpeciesIsHad) {
  Boot();
  pm().UpdateAccountAnimalData(3, 1, 1);  // the duck, the species after the hedgehog, is had
  pm().PlayerZones()[0].jailQualityLevel = 6;
  pm().OnZoneLevelsChanged.Invoke(0);
  for (int round = 0; round < 6; ++round) {
    Animal* a = Spawn(1, 3, Vector3(-1, -3, 0));
    Animal* b = Spawn(1, 3, Vector3(1, -3, 0));
    Carry(*a, *b);
    game().Step(1.0f);
  }
  // The jail-break shows play one after the other.
  ASSERT_TRUE(game().RunUntil([this] { return Count(2, 1) + Count(2, 2) + Count(2, 3) == 6; }, 60.0f));
  // Six releases at quality (0.3, 0.4, 0.3): not all of them Babies.
  EXPECT_GT(Count(2, 2) + Count(2, 3), 0);
  EXPECT_EQ(Count(2, 1) + Count(2, 2) + Count(2, 3), 6);
}

TEST_F(FloorTest, TheLastJailPaysTheZoneRewardAndOpensTheNextZone) {
  Boot();
  const float diamonds = pm().Diamond();
  Animal* a = Spawn(10, 3, Vector3(-1, -3, 0));
  Animal* b = Spawn(10, 3, Vector3(1, -3, 0));
  Carry(*a, *b);
  // The show: the hero's attack, the break, the diamond burst, then the golden animal.
  ASSERT_TRUE(game().RunUntil([this] { return pm().PlayerZones().size() == 2u; }, 20.0f));
  EXPECT_EQ(pm().Diamond(), diamonds + 50.0f);
  ASSERT_EQ(pm().PlayerZones().size(), 2u);
  EXPECT_TRUE(pm().PlayerZones()[0].unlockedAllAnimals);
  EXPECT_TRUE(pm().CheckWorldUnlockStatus(5));
  EXPECT_EQ(Count(10, 5), 1);  // the golden owl
  // Zone 1 is shown: its spawner restores and delivers.
  ASSERT_TRUE(ZoneManager::Instance()->ZoneList()[1]->gameObject().activeInHierarchy());
  ASSERT_TRUE(game().RunUntil([] { return PlayerManager::Instance()->PlayerZones()[1].numBoxes > 0; }, 40.0f));
}

TEST_F(FloorTest, AFullWorldGetsNoBasketAndItsTimerStandsStill) {
  Boot();
  for (int i = 0; i < 16; ++i) Spawn(1, 1, Vector3(0, -3, 0));
  AnimalSpawner* spawner = Spawner(0);
  game().Step(1.0f);
  const float fill = spawner->timerIcon->fillAmount;
  game().Step(40.0f);
  EXPECT_EQ(pm().PlayerZones()[0].numBoxes, 0);
  EXPECT_EQ(ActiveIn(0), 16);
  EXPECT_EQ(spawner->timerIcon->fillAmount, fill);
}

TEST_F(FloorTest, ARestartRestoresTheAnimalsAndBasketsOfEveryOpenZone) {
  Boot();
  pm().UpdateAccountAnimalData(1, 2, 3);
  pm().UpdateAccountAnimalData(11, 1, 2);  // a zebra of zone 1
  pm().PlayerZones()[0].numBoxes = 2;
  pm().PlayerZones().emplace_back(1);
  // More than a world holds: the floor shows what fits and the record keeps its counts.
  pm().UpdateAccountAnimalData(4, 1, 40);
  game().Restart();
  ASSERT_TRUE(game().RunUntil([] { return Spawner(1) && Spawner(1)->restored(); }, 2.0f));
  EXPECT_EQ(spawns().GetAnimalByData(Entry(1, 2)).size(), 3u);
  EXPECT_EQ(spawns().GetAnimalByData(Entry(11, 1)).size(), 2u);
  int baskets = 0;
  for (Animal* a : spawns().ActiveAnimals()) baskets += a->lockFlag ? 1 : 0;
  EXPECT_EQ(baskets, 2);
  EXPECT_EQ(ActiveIn(1), 16);
  EXPECT_EQ(Count(4, 1), 40);
}

TEST_F(FloorTest, ThePoolGrowsWhenEveryObjectIsInUse) {
  Boot();
  const std::size_t size = spawns().animalsPool.size();
  std::vector<Animal*> taken;
  for (std::size_t i = spawns().ActiveAnimals().size(); i <= size; ++i) taken.push_back(spawns().GetFromPool());
  EXPECT_EQ(spawns().animalsPool.size(), size + SpawnManager::kPoolGrowth);
  EXPECT_TRUE(game().LogContains("Animal pool grew"));
  std::sort(taken.begin(), taken.end());
  EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());  // never one handed out twice
}

// Owls lower their basket onto the landing point; the keeper on foot lets go where its walk dips,
// 3 units lower, and must still set the basket on that point, tappable.
TEST_F(FloorTest, EveryAgentSetsItsBasketOnTheLandingPointAndMakesItTappable) {
  Boot();
  const Vector3 point(1.5f, -2.0f, 0);
  for (SpawnerAgent* agent : Spawner(0)->spawners) {
    SCOPED_TRACE(agent->gameObject().name());
    Animal* basket = spawns().GetFromPool();
    basket->SetAnimalData(&Entry(1, 1));
    basket->LockAnimal(true);
    basket->EnableCollider(false);
    bool dropped = false;
    agent->DeliverAnimal(&basket->gameObject(), point, [&dropped](GameObject&) { dropped = true; });
    ASSERT_TRUE(game().RunUntil([&] { return dropped && basket->coll->enabled(); }, 10.0f));
    EXPECT_NEAR(basket->transform().position().x, point.x, 0.01f);
    EXPECT_NEAR(basket->transform().position().y, point.y, 0.01f);
  }
}

// A tree ripens on the wall clock: it looks at it at least every second, so a clock that jumps
// ahead (a phone set forward, a game left paused) ripens it within a second of game time. A ripe
// tree pays its gold when harvested and starts over.
TEST_F(FloorTest, ATreeRipensOnTheWallClockAndPaysWhenHarvested) {
  Boot();
  Tree* tree = ZoneManager::Instance()->ZoneList()[0]->GetWorld(0)->tree;
  ASSERT_TRUE(tree);
  const std::int64_t interval = static_cast<std::int64_t>(tree->GetInterval()) * kTicksPerSecond;
  ASSERT_GT(interval, 0);
  EXPECT_FALSE(tree->Harvest());
  game().SetUtcNow(tree->finishedTime - kTicksPerSecond);
  game().Step(1.5f);
  EXPECT_FALSE(tree->isFull);
  Tree* offScreen = ZoneManager::Instance()->ZoneList()[0]->GetWorld(1)->tree;
  ASSERT_TRUE(offScreen);
  game().SetUtcNow(std::max(tree->finishedTime, offScreen->finishedTime) + kTicksPerSecond);
  game().Step(1.1f);
  EXPECT_TRUE(tree->isFull);
  // Ripe, it wobbles on screen; the ripe tree of a world off screen stands still.
  const float rest = tree->spriteRenderer->transform().localScale().x;
  const float restOffScreen = offScreen->spriteRenderer->transform().localScale().x;
  float widest = 0.0f;
  float widestOffScreen = 0.0f;
  for (int f = 0; f < 60; ++f) {
    game().Step(1.0f / 60.0f);
    widest = std::max(widest, std::fabs(tree->spriteRenderer->transform().localScale().x - rest));
    widestOffScreen = std::max(widestOffScreen, std::fabs(offScreen->spriteRenderer->transform().localScale().x - restOffScreen));
  }
  EXPECT_TRUE(offScreen->isFull);
  EXPECT_GT(widest, 0.01f);
  EXPECT_EQ(widestOffScreen, 0.0f);
  const float gold = pm().Gold();
  ASSERT_TRUE(tree->Harvest());
  EXPECT_FLOAT_EQ(pm().Gold(), gold + tree->GetGold());
  EXPECT_FALSE(tree->isFull);
  EXPECT_EQ(tree->finishedTime, game().utcNow() + interval);
}

TEST_F(FloorTest, BasketsDoNotLandUnderTheHouseOrTheTreeButBesideThem) {
  Boot();
  World* world = ZoneManager::Instance()->ZoneList()[0]->GetWorld(0);
  ASSERT_TRUE(world && world->house && world->tree);
  const Bounds house = world->house->gameObject().GetComponent<PolygonCollider2D>()->bounds();
  const Bounds tree = world->tree->gameObject().GetComponent<PolygonCollider2D>()->bounds();
  EXPECT_FALSE(AnimalSpawner::IsDestinationValid(house.center));
  EXPECT_FALSE(AnimalSpawner::IsDestinationValid(tree.center));
  EXPECT_TRUE(AnimalSpawner::IsDestinationValid(house.center + Vector3(house.extents.x + 0.2f, 0, 0)));
  EXPECT_TRUE(AnimalSpawner::IsDestinationValid(tree.center + Vector3(tree.extents.x + 0.2f, 0, 0)));
}

}  // namespace
}  // namespace zoomix::test
