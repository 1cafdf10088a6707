// Jails and the jail-break show on the real content: a hero's break releases the next species
// (by jail quality a better level once the species after it was had), a baby of another world
// hops into it and opens it, the zone's last jail pays the zone reward and opens the next zone
// behind a golden animal, two heroes breaking two jails at once keep their own strands, the
// removal-effect pool grows, and the frame player's steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/AnimalManager.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimationController.h"
#include "game/floor/AnimationManager.h"
#include "game/floor/FloorArt.h"
#include "game/floor/HeroRemoverManager.h"
#include "game/floor/Jail.h"
#include "game/floor/AvatarShakes.h"
#include "game/floor/JailManager.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/WorldManager.h"
#include "game/state/PlayerManager.h"
#include "tests/game/floor/FloorScenario.h"
#include "tests/support/GameHarness.h"

namespace zoomix {
namespace {

using namespace scenario;

const std::string kContent = ZOOMIX_CONTENT_DIR;

PlayerManager& pm() { return *PlayerManager::Instance(); }

std::int32_t Count(int species, int level) {
  for (const AccountAnimalData& a : pm().Player().AccountAnimalDatas) {
    if (a.AnimalId == species && a.Level == level) return a.Quantity;
  }
  return 0;
}

// The avatar's picture is the baked one of that name, or its placeholder ("Floor_" + name).
bool Shows(const Jail& jail, const std::string& name) {
  const SpritePtr s = jail.avatar ? jail.avatar->sprite() : nullptr;
  return s && (s->name == name || s->name == "Floor_" + name);
}

Jail* JailOfZone(int zone, int index) { return JailManager::Instance()->jailsList.at(zone).at(index); }

// The player has finished the first tutorial part and opened every world of zone 0: the floor
// restarts on that record so every zone-0 world is built and shown as the player would have it.
void PrepareOpenZone0(GameHarness& game) {
  game.Boot();
  pm().Player().TutorialSaveData.TUTORIAL_PART1 = 1;
  for (int w = 0; w < 5; ++w) pm().Player().AccountWorldDatas[w].Unlock = 1;
  game.Restart();
}

// The shake's place in its cycle is exactly std::fmod's, bit for bit, around every whole cycle, for
// negative times, zeros and far beyond any state's length.
TEST(JailTest, TheShakeCycleTimeIsExactlyTheRemainder) {
  std::vector<float> times = {0.0f, -0.0f, 1.6f, -1.6f, 3.2f, 1e7f, -1e7f, 1e8f, 3e9f, 1e-30f,
                              std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (int n = 1; n < 200000; n += 997) {
    const float whole = static_cast<float>(n) * AvatarShakes::kCycle;
    times.insert(times.end(), {whole, std::nextafter(whole, 0.0f), std::nextafter(whole, 1e30f), -whole});
  }
  for (std::uint32_t bits = 0x3c000000u; bits < 0x4c000000u; bits += 0x1357u) {
    times.push_back(std::bit_cast<float>(bits));
    times.push_back(-std::bit_cast<float>(bits));
  }
  for (const float t : times) {
    const float expected = std::fmod(t, AvatarShakes::kCycle);
    const float got = AvatarShakes::CycleTime(t);
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got)) << t;
    } else {
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << t;
    }
  }
}

TEST(JailTest, ZoneJailsTakeTheSpeciesInOrderAndTheLastShowsTheDiamond) {
  GameHarness game(kContent);
  game.Boot();
  ASSERT_EQ(JailManager::Instance()->jailsList.at(0).size(), 10u);
  const Jail* first = JailOfZone(0, 0);
  EXPECT_EQ(first->heroTypeId, 1);
  EXPECT_EQ(first->babyTypeId, 2);
  EXPECT_FALSE(first->isUnlocked);  // the player never had a hedgehog: a shaking question mark
  EXPECT_TRUE(Shows(*first, "QUESTION"));
  const Jail* last = JailOfZone(0, 9);
  EXPECT_EQ(last->heroTypeId, 10);
  EXPECT_EQ(last->babyTypeId, 0);
  EXPECT_TRUE(last->IsLastAnimal());
  EXPECT_TRUE(last->isUnlocked);
  EXPECT_TRUE(Shows(*last, "DIAMOND"));
  EXPECT_EQ(last->GetJailWorldIndex(), 4);
  EXPECT_TRUE(first->animator->GetBool("avatarShake"));
  EXPECT_FALSE(last->animator->GetBool("avatarShake"));
  // The question mark wobbles on screen while the jail's animator sleeps; a jail of a world off
  // screen is left still.
  const Jail* offScreen = JailOfZone(0, 2);
  ASSERT_NE(offScreen->GetJailWorldIndex(), 0);
  ASSERT_TRUE(offScreen->animator->GetBool("avatarShake"));
  float widest = 0.0f;
  float widestOffScreen = 0.0f;
  for (int f = 0; f < 100; ++f) {
    game.Step(1.0f / 60.0f);
    widest = std::max(widest, std::fabs(first->avatar->transform().localEulerAngles().z));
    widestOffScreen = std::max(widestOffScreen, std::fabs(offScreen->avatar->transform().localEulerAngles().z));
  }
  EXPECT_GT(widest, 0.5f * AvatarShakes::kDegrees);
  EXPECT_EQ(widestOffScreen, 0.0f);
  EXPECT_TRUE(first->animator->sleeping());
  // A hedgehog got any other way (a shop, a reward) shows at once and stills the avatar.
  pm().UpdateAccountAnimalData(2, 1, 1);
  EXPECT_TRUE(first->isUnlocked);
  EXPECT_TRUE(Shows(*first, "HEDGEHOG"));
  EXPECT_FALSE(first->animator->GetBool("avatarShake"));
  game.Step(1.0f / 60.0f);
  EXPECT_EQ(first->avatar->transform().localEulerAngles().z, 0.0f);
}

TEST(JailTest, AHeroBreaksItsJailAndTheNextSpeciesComesOutAfterTheShow) {
  GameHarness game(kContent);
  game.Boot();
  pm().Player().TutorialSaveData.TUTORIAL_PART1 = 1;
  AnimationManager* show = AnimationManager::Instance();
  const std::int32_t adults = Count(1, 3);
  ASSERT_NE(MakeHero(1, Vector3(1.0f, -3.0f, 0)), nullptr);
  EXPECT_EQ(Count(1, 3), adults);  // both Adults left the record again; the hero is not counted
  game.Step(1.0f / 60.0f);             // the jail strand starts on the next frame
  ASSERT_TRUE(show->jailStrandPlaying());
  // Hit at 0.5 s, break at 1.3 s, release at 1.9 s after the strand starts.
  game.Step(1.8f);
  EXPECT_FALSE(pm().HasAnimal(2, 1));
  game.Step(0.15f);
  ASSERT_TRUE(pm().HasAnimal(2, 1));
  ASSERT_EQ(OnFloor(2, 1).size(), 1u);
  Animal* baby = OnFloor(2, 1).front();
  EXPECT_FALSE(baby->isReady());  // jumping out of the jail
  EXPECT_TRUE(JailOfZone(0, 0)->isDropping);
  ASSERT_TRUE(game.RunUntil([&] { return baby->isReady() && !show->jailStrandPlaying(); }, 3.0f));
  EXPECT_EQ(baby->gameObject().layer(), ZoneManager::Instance()->GetRenderLayer(0));
  EXPECT_TRUE(OnFloor(1, 3).empty());  // the hero went back to the pool
  EXPECT_TRUE(JailOfZone(0, 0)->isUnlocked);
  EXPECT_TRUE(Shows(*JailOfZone(0, 0), "HEDGEHOG"));
}

TEST(JailTest, ABabyOfAnotherWorldHopsIntoItAndOpensIt) {
  GameHarness game(kContent);
  game.Boot();
  pm().Player().TutorialSaveData.TUTORIAL_PART1 = 1;
  ASSERT_FALSE(pm().CheckWorldUnlockStatus(1));
  ASSERT_NE(MakeHero(2, Vector3(-1.0f, -3.0f, 0)), nullptr);  // jail 1 of world 0 frees ducks of world 1
  ASSERT_TRUE(game.RunUntil([] { return !OnFloor(3, 1).empty(); }, 4.0f));
  Animal* duck = OnFloor(3, 1).front();
  EXPECT_EQ(duck->gameObject().layer(), ZoneManager::Instance()->GetRenderLayer(0));  // out of the jail first
  ASSERT_TRUE(game.RunUntil([&] { return duck->isReady(); }, 3.0f));
  EXPECT_TRUE(pm().CheckWorldUnlockStatus(1));
  EXPECT_EQ(duck->gameObject().layer(), ZoneManager::Instance()->GetRenderLayer(1));
  EXPECT_TRUE(duck->coll->enabled());
  EXPECT_FLOAT_EQ(duck->render->color().a, 1.0f);
}

TEST(JailTest, AReleaseWhoseJumpIsRefusedStillEndsInItsOwnWorld) {
  GameHarness game(kContent);
  game.Boot();
  pm().Player().TutorialSaveData.TUTORIAL_PART1 = 1;
  // The ground test reads the world on screen: a world without ground refuses the jump.
  ZoneManager::Instance()->currentWorldIndex = 99;
  ASSERT_NE(MakeHero(2, Vector3(-1.0f, -3.0f, 0)), nullptr);
  ASSERT_TRUE(game.RunUntil([] { return !OnFloor(3, 1).empty(); }, 4.0f));
  Animal* duck = OnFloor(3, 1).front();
  ASSERT_TRUE(game.RunUntil([&] { return duck->isReady(); }, 3.0f));
  EXPECT_EQ(duck->gameObject().layer(), ZoneManager::Instance()->GetRenderLayer(1));
  EXPECT_TRUE(pm().CheckWorldUnlockStatus(1));
}

TEST(JailTest, JailQualityDrawsABetterLevelOnlyOnceTheSpeciesAfterTheBabyWasHad) {
  GameHarness game(kContent);
  game.Boot();
  Jail* jail = JailOfZone(0, 0);  // releases hedgehogs (2); the species after it is the duck (3)
  ASSERT_TRUE(pm().SetJailQualityLevel(0, 4));
  EXPECT_EQ(jail->GetJailLevel(), 4);  // read from the record when the zone levels change
  // Row 4 of zone 0 is (0.5, 0.33, 0.17).
  struct Draw {
    float r;
    int level;
  };
  for (const Draw d : {Draw{0.2f, 1}, Draw{0.5f, 1}, Draw{0.6f, 2}, Draw{0.83f, 2}, Draw{0.85f, 3}, Draw{1.0f, 3}}) {
    ASSERT_NE(jail->AnimalForDraw(d.r), nullptr);
    EXPECT_EQ(jail->AnimalForDraw(d.r)->level, d.level) << "draw " << d.r;
    EXPECT_EQ(jail->AnimalForDraw(d.r)->animalType.id, 2);
  }
  ASSERT_TRUE(pm().SetJailQualityLevel(0, 99));
  EXPECT_EQ(jail->GetJailLevel(), 6);  // beyond the table: its last row

  EXPECT_FALSE(jail->ApplyRandomCondition());
  pm().UpdateAccountAnimalData(3, 1, 1);
  EXPECT_TRUE(jail->ApplyRandomCondition());
  EXPECT_FALSE(JailOfZone(0, 9)->ApplyRandomCondition());  // no baby, no draw

  // With row 6 (0.3, 0.4, 0.3) the breaks now bring Teens and Adults of hedgehogs too.
  pm().Player().TutorialSaveData.TUTORIAL_PART1 = 1;
  int better = 0;
  for (int hero = 0; hero < 6 && better == 0; ++hero) {
    ASSERT_NE(MakeHero(1, Vector3(0.5f, -2.5f, 0)), nullptr);
    game.Step(1.0f / 60.0f);
    ASSERT_TRUE(game.RunUntil([] { return !AnimationManager::Instance()->jailStrandPlaying(); }, 5.0f));
    better = static_cast<int>(OnFloor(2, 2).size() + OnFloor(2, 3).size());
  }
  EXPECT_GT(better, 0);
}

TEST(JailTest, BeforeTheSpeciesAfterTheBabyWasHadEveryBreakGivesABaby) {
  GameHarness game(kContent);
  game.Boot();
  pm().Player().TutorialSaveData.TUTORIAL_PART1 = 1;
  ASSERT_TRUE(pm().SetJailQualityLevel(0, 6));
  for (int hero = 0; hero < 3; ++hero) ASSERT_NE(MakeHero(1, Vector3(0.5f * hero, -2.5f, 0)), nullptr);
  // The three breaks start together; their jail parts play one after the other.
  game.Step(1.0f / 60.0f);
  EXPECT_EQ(AnimationManager::Instance()->queuedJailStrands(), 2u);
  ASSERT_TRUE(game.RunUntil([] { return OnFloor(2, 1).size() == 3; }, 12.0f));
  EXPECT_TRUE(OnFloor(2, 2).empty());
  EXPECT_TRUE(OnFloor(2, 3).empty());
}

TEST(JailTest, TheLastJailPaysTheZoneRewardBringsAGoldenAnimalAndOpensZoneOne) {
  GameHarness game(kContent);
  PrepareOpenZone0(game);
  ASSERT_EQ(pm().PlayerZones().size(), 1u);
  const float diamonds = pm().Diamond();
  const Vector3 heroAt(1.5f, -4.0f, 0);
  ASSERT_NE(MakeHero(10, heroAt), nullptr);
  // The diamonds burst out of the jail and are paid when the burst is over.
  ASSERT_TRUE(game.RunUntil([] { return AnimationManager::Instance()->diamondExplosionPlaying; }, 4.0f));
  EXPECT_TRUE(JailOfZone(0, 9)->diamondExplosion->isPlaying());
  EXPECT_EQ(pm().Diamond(), diamonds);
  ASSERT_TRUE(game.RunUntil([&] { return pm().Diamond() > diamonds; }, 5.0f));
  EXPECT_EQ(pm().Diamond(), diamonds + 50.0f);

  // The golden owl stands where the hero vanished.
  ASSERT_EQ(OnFloor(10, 5).size(), 1u);
  EXPECT_TRUE(pm().HasAnimal(10, 5));
  ASSERT_TRUE(game.RunUntil([] { return pm().PlayerZones().size() == 2; }, 1.0f));
  EXPECT_TRUE(pm().CheckWorldUnlockStatus(5));
  EXPECT_FALSE(AnimationManager::Instance()->triggerUnlockZone);

  // Zone 1 is built, restores itself and delivers its first species.
  WorldManager* zone1 = ZoneManager::Instance()->ZoneList().at(1);
  ASSERT_TRUE(game.RunUntil([&] { return zone1->gameObject().activeInHierarchy() && zone1->animalSpawner->restored(); }, 2.0f));
  EXPECT_TRUE(zone1->animalSpawner->deliveryRunning());
  ASSERT_TRUE(game.RunUntil([] { return pm().PlayerZones()[1].numBoxes > 0; }, 120.0f));
  EXPECT_FALSE(OnFloor(11, 1).empty() && OnFloor(11, 2).empty() && OnFloor(11, 3).empty());
}

TEST(JailTest, TwoHeroesBreakingTwoJailsAtOnceKeepTheirOwnJailAndEffect) {
  GameHarness game(kContent);
  PrepareOpenZone0(game);
  // The owl's strand starts first; the fox's strand starts in the same frame and would, with one
  // shared jail and effect, turn the owl's golden animal into a golden fox at the fox's place.
  const Vector3 owlAt(2.0f, -4.5f, 0);
  const Vector3 foxAt(-2.0f, -1.5f, 0);
  ASSERT_NE(MakeHero(10, owlAt), nullptr);
  ASSERT_NE(MakeHero(9, foxAt), nullptr);
  game.Step(1.0f / 60.0f);
  EXPECT_EQ(AnimationManager::Instance()->queuedJailStrands(), 1u);
  ASSERT_TRUE(game.RunUntil([] { return !OnFloor(10, 5).empty(); }, 4.0f));
  Animal* golden = OnFloor(10, 5).front();
  EXPECT_NEAR(golden->transform().position().x, owlAt.x, 0.01f);
  EXPECT_NEAR(golden->transform().position().y, owlAt.y, 0.01f);
  EXPECT_TRUE(OnFloor(9, 5).empty());
  EXPECT_FALSE(pm().HasAnimal(9, 5));
  // Both jails broke, one after the other: the owl baby of the fox's jail and the zone reward.
  ASSERT_TRUE(game.RunUntil([] { return pm().PlayerZones().size() == 2 && pm().HasAnimal(10, 1); }, 10.0f));
  EXPECT_TRUE(OnFloor(9, 3).empty());
  EXPECT_TRUE(OnFloor(10, 3).empty());
}

TEST(JailTest, TheRemovalEffectPoolGrowsInsteadOfHandingOutNone) {
  GameHarness game(kContent);
  game.Boot();
  HeroRemoverManager* pool = HeroRemoverManager::Instance();
  ASSERT_EQ(pool->heroRemoverPool.size(), 5u);
  EXPECT_EQ(pool->heroRemoverPool[4]->name(), "HeroRemover 4");
  std::vector<GameObject*> taken;
  for (int i = 0; i < 7; ++i) taken.push_back(pool->GetFromPool());
  for (std::size_t i = 0; i < taken.size(); ++i) {
    ASSERT_NE(taken[i], nullptr);
    EXPECT_TRUE(taken[i]->activeSelf());
    for (std::size_t k = 0; k < i; ++k) EXPECT_NE(taken[i], taken[k]);
  }
  EXPECT_EQ(pool->heroRemoverPool.size(), 7u);
  EXPECT_TRUE(game.LogContains("Hero remover pool grew"));
  pool->BackToPool(*taken[2]);
  EXPECT_FALSE(taken[2]->activeSelf());
  EXPECT_EQ(pool->GetFromPool(), taken[2]);
}

TEST(JailTest, TheFramePlayerShowsEachFrameThenClearsAndCallsBackAfterItsLastLoop) {
  GameHarness game(kContent);
  game.Boot();
  GameObject* go = GameObject::Create("Frames");
  auto* picture = go->AddComponent<SpriteRenderer>();
  auto* player = go->AddComponent<AnimationController>();
  std::vector<SpritePtr> frames;
  for (int i = 1; i <= 4; ++i) frames.push_back(FloorArt::Get("FRAME_" + std::to_string(i), 1, 1, Color::white()));
  ASSERT_NE(frames[3], nullptr);
  int calls = 0;
  for (int loops : {1, 2}) {
    player->LoadFrames(frames, 0.1f, nullptr);
    player->numberOfLoops = loops;
    player->StartAnimation(1.0f, [&] { ++calls; });  // the first step runs at once: frame 0
    EXPECT_EQ(picture->sprite(), frames[0]);
    for (int step = 2; step <= 4; ++step) {
      ASSERT_TRUE(player->FrameStep());
      EXPECT_EQ(picture->sprite(), frames[static_cast<std::size_t>(step - 1)]);
    }
    if (loops == 1) {
      EXPECT_FALSE(player->FrameStep());  // fifth step: cleared, called back, stopped
      EXPECT_EQ(picture->sprite(), nullptr);
      EXPECT_EQ(calls, 1);
    } else {
      EXPECT_TRUE(player->FrameStep());  // fifth step: frame 3 stays
      EXPECT_EQ(picture->sprite(), frames[3]);
      EXPECT_TRUE(player->FrameStep());  // sixth: frame 0 again
      EXPECT_EQ(picture->sprite(), frames[0]);
    }
  }
  // Played on the clock: 4 frames at 0.1 s end on the fifth step, 0.4 s after the start.
  player->numberOfLoops = 1;
  calls = 0;
  player->StartAnimation(2.0f, [&] { ++calls; });  // twice as fast
  game.Step(0.15f);
  EXPECT_EQ(calls, 0);
  game.Step(0.1f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace zoomix
