// The demo floor and screen of the gameplay scene, played through injected pointers: the animals
// stroll inside the meadow drawn by their height, a press lifts one above the others, a drag
// carries it, a release drops it where it was let go (or back inside the meadow) with a burst, a
// tap bursts without moving it; the top bar follows the player's balances; the zone button pops
// the panel with the first zone's species, which keeps touches off the floor until it is closed.
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/PlayerManager.h"
#include "tests/game/scene/DemoSceneSupport.h"

namespace zoomix::test {
namespace {

bool Inside(const Rect& r, Vector3 p, float slack = 0.001f) {
  return p.x >= r.x - slack && p.x <= r.xMax() + slack && p.y >= r.y - slack && p.y <= r.yMax() + slack;
}

TEST_F(DemoSceneTest, AnimalsStrollInsideTheMeadowAndLowerOnesDrawInFront) {
  Boot();
  ASSERT_EQ(floor_->animals().size(), static_cast<std::size_t>(DemoFloor::kAnimalCount));
  std::vector<Vector3> start;
  for (const auto& a : floor_->animals()) start.push_back(a->transform().position());
  int moved = 0;
  for (int second = 0; second < 8; ++second) {
    Step(1.0f);
    for (const auto& a : floor_->animals()) {
      EXPECT_TRUE(Inside(floor_->walkArea(), a->transform().position())) << a->gameObject().name();
    }
    // Every pair of animals apart in height: the lower one's picture is drawn over the higher one's.
    for (const auto& a : floor_->animals()) {
      for (const auto& b : floor_->animals()) {
        const float ya = a->transform().position().y, yb = b->transform().position().y;
        if (ya < yb - 0.02f) {
          EXPECT_TRUE(Renderer::DrawsBefore(*b->picture(), *a->picture()));
        }
      }
    }
  }
  for (std::size_t i = 0; i < start.size(); ++i) {
    if (Vector3::Distance(start[i], floor_->animals()[i]->transform().position()) > 0.2f) ++moved;
  }
  EXPECT_GE(moved, DemoFloor::kAnimalCount / 2);
}

TEST_F(DemoSceneTest, PressLiftsDragCarriesAndReleaseDropsWithABurst) {
  Boot();
  Step(0.2f);
  DemoAnimal* animal = ReachableAnimal();
  ASSERT_NE(animal, nullptr);
  const Vector3 before = animal->transform().position();
  const Vector3 grip = animal->picture()->bounds().center;
  const Vector2 from = ScreenOf(*animal);
  game().Press(from);
  ASSERT_TRUE(animal->held());
  EXPECT_TRUE(animal->sortingGroup()->isActiveAndEnabled());
  for (const auto& other : floor_->animals()) {
    if (other.Get() != animal) {
      EXPECT_TRUE(Renderer::DrawsBefore(*other->picture(), *animal->picture()));
    }
  }

  // Carried across the meadow: it keeps the finger where it was taken.
  const Rect area = floor_->walkArea();
  const Vector3 aim(before.x < area.center().x ? area.xMax() - 0.3f : area.x + 0.3f, area.center().y + 0.5f, 0);
  const Vector3 feet = before + (aim - grip);
  const Vector2 to = ScreenOf(aim);
  game().MoveFinger(from, to);
  EXPECT_NEAR(animal->transform().position().x, feet.x, 0.05f);
  EXPECT_NEAR(animal->transform().position().y, feet.y, 0.05f);
  ASSERT_TRUE(Inside(area, animal->transform().position()));
  game().Release(to);
  EXPECT_FALSE(animal->held());
  EXPECT_FALSE(animal->sortingGroup()->isActiveAndEnabled());
  EXPECT_GT(floor_->burst()->particleCount(), 0);
  Step(1.0f);
  EXPECT_NEAR(animal->transform().position().x, feet.x, 0.05f) << "it rests a moment where it was dropped";
  EXPECT_FALSE(animal->walking());
  EXPECT_TRUE(game().RunUntil([&] { return animal->walking(); }, 5.0f)) << "then strolls again";
}

TEST_F(DemoSceneTest, LetGoOverTheSkyItHopsBackIntoTheMeadow) {
  Boot();
  Step(0.2f);
  DemoAnimal* animal = ReachableAnimal();
  ASSERT_NE(animal, nullptr);
  const Vector2 from = ScreenOf(*animal);
  const Vector2 sky = ScreenOf(Vector3(0, 3.5f, 0));
  game().Press(from);
  game().MoveFinger(from, sky);
  EXPECT_FALSE(Inside(floor_->walkArea(), animal->transform().position()));
  game().Release(sky);
  Step(0.5f);
  EXPECT_TRUE(Inside(floor_->walkArea(), animal->transform().position()));
}

TEST_F(DemoSceneTest, ATapBurstsWithoutMovingTheAnimal) {
  Boot();
  Step(0.2f);
  DemoAnimal* animal = ReachableAnimal();
  ASSERT_NE(animal, nullptr);
  const Vector3 before = animal->transform().position();
  game().Tap(ScreenOf(*animal));
  EXPECT_GT(floor_->burst()->particleCount(), 0);
  EXPECT_LT(Vector3::Distance(before, animal->transform().position()), 0.02f);
}

TEST_F(DemoSceneTest, TopBarShowsThePlayersBalancesAsTheyChange) {
  Boot();
  EXPECT_EQ(hud_->goldLabel()->text(), "1.00K");
  PlayerManager::Instance()->SetGold(2500.0f);
  PlayerManager::Instance()->SetDiamond(42.0f);
  Step(kFrame);
  EXPECT_EQ(hud_->goldLabel()->text(), "2.50K");
  EXPECT_EQ(hud_->diamondLabel()->text(), "42");
}

TEST_F(DemoSceneTest, ZoneButtonPopsThePanelWhichBlocksTheFloorUntilClosed) {
  Boot();
  Step(0.2f);
  EXPECT_FALSE(hud_->panel()->activeSelf());
  ASSERT_TRUE(game().TapUi("ZoneButton"));
  ASSERT_TRUE(hud_->panel()->activeSelf());
  EXPECT_LT(hud_->card()->transform().localScale().x, 0.2f) << "the card grows from nothing";
  Step(0.8f);
  EXPECT_FLOAT_EQ(hud_->card()->transform().localScale().x, 1.0f);
  EXPECT_EQ(hud_->listedNames(), (std::vector<std::string>{"Cat", "Dog"}));

  // Under the open panel a press on an animal does not reach it.
  for (const auto& a : floor_->animals()) {
    game().Tap(ScreenOf(*a));
    EXPECT_FALSE(a->held());
  }
  Step(0.2f);
  ASSERT_TRUE(game().TapUi(hud_->closeButton()->gameObject().name()));
  EXPECT_TRUE(hud_->panel()->activeSelf()) << "the card shrinks away first";
  Step(0.8f);
  EXPECT_FALSE(hud_->panel()->activeSelf());
  DemoAnimal* animal = ReachableAnimal();
  ASSERT_NE(animal, nullptr);
  game().Press(ScreenOf(*animal));
  EXPECT_TRUE(animal->held());
}

}  // namespace
}  // namespace zoomix::test
