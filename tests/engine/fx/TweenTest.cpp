// Tweens: the three verbs, links to objects, eases, loops, punches, paths, delays, sequences and
// the safety of making and killing tweens from callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/LoopWhileActive.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/fx/FxTest.h"

namespace zoomix::test {
namespace {

// Makes tweens on transforms, on a small colour component and on plain floats, steps the engine by
// whole frames and compares the values reached with ones worked out by hand. Tweens are handles to
// work that the engine steps, so dropping a handle does not stop its tween, and several tests keep
// none. Most timing checks use a linear ease, so that half the time means half the way. Counted
// adds callbacks that tell whether a tween ended by completing or by being killed. Getters,
// setters and callbacks hold references to test locals, which must live for as long as the tween
// is stepped.
class TweenTest : public FxTest {};

// Anything with color() and SetColor(Color) fades: a stand-in for a sprite or an image.
class Tint : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }

 private:
  Color color_ = Color::white();
};

// Tells the two ways a tween can end apart: in these tests a tween that ends adds to one of the
// counters, not to both.
struct Counts {
  int complete = 0;
  int kill = 0;
};

// Keeps a reference to `c`, so the Counts must outlive the tween. A Sequence can be passed too:
// the Tween copy refers to the same running sequence, so its callbacks still fire.
Tween Counted(Tween t, Counts& c) {
  return t.OnComplete([&c] { ++c.complete; }).OnKill([&c] { ++c.kill; });
}

TEST(EaseTest, Table) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The In and Out forms mirror each other: OutBounce gives 0.765625 at 0.5, so InBounce gives 1 -
  // 0.765625 = 0.234375. The Back and Elastic curves leave the range 0 to 1 on the way, so code
  // using an eased value can't assume that range.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InSine, 0.5f, 0.29289f},    {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},   {Ease::InCirc, 0.5f, 0.13397f},     {Ease::InBack, 0.5f, -0.08770f},
      {Ease::OutBack, 0.5f, 1.08770f},   {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
  }
  // Every curve starts at 0 and ends at 1, also beyond the range.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    // Compared exactly, so that a finished tween lands on its end value and not close to it. The
    // loop relies on InOutBounce being the last Ease; one added after it would not be checked.
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f);
  }
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

TEST_F(TweenTest, CompleteRunsOnCompleteOnceKillRunsNone) {
  Transform& t = Make("A")->transform();
  Counts done;
  Tween a = Counted(Tweens::LocalMove(t, {10, 0, 0}, 1.0f), done);
  Frames(6);
  a.Complete();
  // No frame has run since Complete, so the jump from 0.1 s to the end value happens inside the
  // call.
  EXPECT_EQ(t.localPosition().x, 10.0f);
  a.Complete();
  // The tween has already ended by completing, so neither the second Complete nor this Kill may
  // fire a callback.
  a.Kill();
  Frames(3);
  EXPECT_EQ(done.complete, 1);
  EXPECT_EQ(done.kill, 0);
  EXPECT_FALSE(a.IsActive());

  Transform& u = Make("B")->transform();
  Counts killed;
  Tween b = Counted(Tweens::LocalMove(u, {10, 0, 0}, 1.0f), killed);
  Frames(30);
  const float reached = u.localPosition().x;
  b.Kill();
  b.Complete();  // after a kill: nothing
  // Together with the 30 frames before the kill this passes the 1 s length, so a tween still alive
  // would have reached 10.
  Frames(60);
  EXPECT_EQ(u.localPosition().x, reached);  // stopped where it was
  EXPECT_GT(reached, 0.0f);
  EXPECT_EQ(killed.complete, 0);
  EXPECT_EQ(killed.kill, 1);
}

TEST_F(TweenTest, KillingATargetLeavesOtherTargetsAlone) {
  Transform& a = Make("A")->transform();
  Transform& b = Make("B")->transform();
  Counts ca, cb, cs;
  Counted(Tweens::Scale(a, 2.0f, 0.5f), ca);
  Counted(Tweens::LocalMoveY(a, 3.0f, 0.5f), ca);
  Counted(Tweens::Scale(b, 2.0f, 0.5f), cb);
  // A sequence holding a tween of `a` is reached through `a` too.
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::RotateZ(a, 90.0f, 0.5f));
  Counted(s, cs);
  Frames(3);
  // Counts the scale, the move and the sequence. The rotation inside the sequence is not counted
  // by itself, but it is completed with it, as the angle below shows.
  EXPECT_EQ(Tweens::Complete(&a), 3);
  EXPECT_EQ(ca.complete, 2);
  EXPECT_EQ(cs.complete, 1);
  EXPECT_EQ(a.localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(a.localEulerAngles().z, 90.0f);
  EXPECT_TRUE(Tweens::IsTweening(&b));
  EXPECT_EQ(Tweens::Kill(&a), 0);  // nothing left on a
  Seconds(0.6f);
  EXPECT_EQ(cb.complete, 1);
  EXPECT_EQ(b.localScale(), Vector3(2, 2, 2));
}

TEST_F(TweenTest, TweenOfADestroyedObjectEndsAndReportsKilled) {
  GameObject* go = Make("Doomed");
  Counts stepped, completed;
  Counted(Tweens::Scale(go->transform(), 3.0f, 1.0f), stepped);
  Tween late = Counted(Tweens::Fade(*go->AddComponent<Tint>(), 0.0f, 1.0f), completed);
  Frames(2);
  // The two tweens learn of the destruction in different ways: `late` through the Complete call
  // made before another frame, the scale tween by being stepped in the frames after it. Both must
  // end as killed.
  Destroy(go);
  late.Complete();  // can no longer run: reported as killed
  Frames(3);
  EXPECT_EQ(stepped.kill, 1);
  EXPECT_EQ(stepped.complete, 0);
  EXPECT_EQ(completed.kill, 1);
  EXPECT_EQ(completed.complete, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, FadeChangesOnlyAlpha) {
  Tint* tint = Make("Label")->AddComponent<Tint>();
  tint->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
  Tweens::Fade(*tint, 0.0f, 0.3f).SetEase(Ease::Linear);
  // Half of 0.3 s gives alpha 0.5 only because the ease is linear; OutQuad would already be at
  // 0.25.
  Seconds(0.15f);
  EXPECT_NEAR(tint->color().a, 0.5f, 0.02f);
  Seconds(0.2f);
  EXPECT_EQ(tint->color(), Color(0.2f, 0.4f, 0.6f, 0.0f));
}

TEST_F(TweenTest, LoopsYoyoRestartAndIncremental) {
  struct Case {
    int loops;
    LoopType type;
    float expectedEnd;
  };
  // With legs of 0.25 s, a yoyo ends at 0 after an even number of loops and at 1 after an odd one,
  // a restart ends at 1, and incremental loops add up to 3.
  const Case cases[] = {
      {2, LoopType::Yoyo, 0.0f}, {3, LoopType::Yoyo, 1.0f}, {3, LoopType::Restart, 1.0f}, {3, LoopType::Incremental, 3.0f}};
  for (const Case& c : cases) {
    float value = 0.0f;
    int completions = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { ++completions; });
    // The extra 0.1 s lets the tween finish within this pass, before the locals its callbacks
    // refer to go out of scope.
    Seconds(0.25f * c.loops + 0.1f);
    EXPECT_NEAR(value, c.expectedEnd, 1e-4f) << "loops " << c.loops << " type " << static_cast<int>(c.type);
    // OnComplete belongs to the whole tween and not to a single loop, so three loops still report
    // once.
    EXPECT_EQ(completions, 1);
  }
  // Yoyo half way back, and a spin that adds up forever.
  float value = 0.0f;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // One and a half legs of 0.5 s: up to 1 and half way back.
  Seconds(0.75f);
  EXPECT_NEAR(value, 0.5f, 0.02f);
  Transform& rays = Make("Rays")->transform();
  Tween spin = Tweens::RotateZ(rays, 180.0f, 2.0f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
  Seconds(5.0f);
  // 5 s are 2.5 loops of 180 degrees. The angle reads 450 and not 90, so it is not wrapped at 360.
  EXPECT_NEAR(rays.localEulerAngles().z, 450.0f, 1.0f);
  EXPECT_TRUE(spin.IsActive());
  spin.Kill();  // stopped where it is
  EXPECT_NEAR(rays.localEulerAngles().z, 450.0f, 1.0f);
}

TEST_F(TweenTest, PunchSwingsOutAndReturnsToStart) {
  Transform& t = Make("Box")->transform();
  t.SetLocalPosition({1, 2, 0});
  float highest = 0.0f;
  float lowest = 0.0f;
  // Records the height above the starting y of 2 at each update, because the peak lies between the
  // moments at which the test looks. `lowest` begins at 0, so it goes negative only if the box
  // dips below its start.
  Tweens::PunchPosition(t, {0, 0.5f, 0}, 0.4f, 0, 1.0f).OnUpdate([&] {
    highest = std::max(highest, t.localPosition().y - 2.0f);
    lowest = std::min(lowest, t.localPosition().y - 2.0f);
  });
  Transform& s = Make("Squash")->transform();
  Tween squash = Tweens::PunchScale(s, {0.2f, -0.2f, 1}, 0.3f, 10, 1.0f);
  // Inside both punches, of 0.4 s and 0.3 s; the next 0.3 s takes them past their ends, where the
  // start values must be back exactly.
  Seconds(0.2f);
  EXPECT_NE(s.localScale(), Vector3::one());
  Seconds(0.3f);
  EXPECT_EQ(t.localPosition(), Vector3(1, 2, 0));
  EXPECT_NEAR(highest, 0.5f, 0.02f);  // a jolt up that springs back without going below
  EXPECT_GE(lowest, 0.0f);
  EXPECT_EQ(s.localScale(), Vector3::one());
  EXPECT_FALSE(squash.IsActive());
}

TEST_F(TweenTest, PathAtConstantPaceVisitsEveryPoint) {
  Transform& t = Make("Owl")->transform();
  const std::vector<Vector3> points = {{0, 0, 0}, {5, -3, 0}, {10, 0, 0}};
  std::vector<Vector3> trail;
  Counts c;
  Counted(Tweens::LocalPath(t, points, 1.0f, 10).SetEase(Ease::Linear).OnUpdate([&] { trail.push_back(t.localPosition()); }), c);
  Seconds(1.1f);
  ASSERT_GT(trail.size(), 50u);
  for (const Vector3& p : {points[1], points[2]}) {  // points[0] is where it starts
    float nearest = 1e9f;
    for (const Vector3& q : trail) nearest = std::min(nearest, Vector3::Distance(p, q));
    // The path is about 12 units long and takes about 60 frames, so samples lie some 0.2 apart and
    // the nearest is about 0.1 from a point at worst.
    EXPECT_LT(nearest, 0.15f) << p.x << "," << p.y;
  }
  EXPECT_EQ(trail.back(), points.back());
  // Constant pace: every frame covers about the same distance.
  float shortest = 1e9f, longest = 0.0f;
  // Leaves out the first and the last step, because the end of the path can cut the last one short
  // and spoil the ratio.
  for (std::size_t i = 2; i + 1 < trail.size(); ++i) {
    const float d = Vector3::Distance(trail[i], trail[i - 1]);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  EXPECT_LT(longest / shortest, 1.15f);
  EXPECT_EQ(c.complete, 1);

  // The curve passes through its points at segment ends.
  CatmullRomPath path(points, 10);
  EXPECT_EQ(path.Evaluate(0, 1.0f), points[1]);
}

TEST_F(TweenTest, DelayHoldsTheStartAndStartValuesAreReadWhenItEnds) {
  Transform& t = Make("A")->transform();
  Counts c;
  Counted(Tweens::LocalMoveX(t, 10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear), c);
  Seconds(0.4f);
  EXPECT_EQ(t.localPosition().x, 0.0f);
  t.SetLocalPosition({6, 0, 0});  // moved during the delay: the tween starts from here
  Seconds(0.35f);
  // 0.75 s in all, less the 0.5 s delay, is half of the tween: from 6 half way to 10 is 8. A start
  // value read when the tween was made would give 5.
  EXPECT_NEAR(t.localPosition().x, 8.0f, 0.25f);
  Seconds(0.3f);
  EXPECT_EQ(t.localPosition().x, 10.0f);
  EXPECT_EQ(c.complete, 1);
}

TEST_F(TweenTest, SequenceStepsStartWhereThePreviousEnded) {
  Transform& t = Make("Basket")->transform();
  std::vector<int> order;
  Sequence s = Tweens::NewSequence();
  s.Append(Tweens::ScaleXY(t, {1.2f, 0.8f}, 0.2f).OnComplete([&] { order.push_back(1); }))
      .Append(Tweens::ScaleXY(t, {0.8f, 1.2f}, 0.2f).OnComplete([&] { order.push_back(2); }))
      .Join(Tweens::PunchPosition(t, {0, 0.5f, 0}, 0.4f, 0, 1.0f))
      .Append(Tweens::ScaleXY(t, {1.0f, 1.0f}, 0.2f).OnComplete([&] { order.push_back(3); }))
      .AppendCallback([&] { order.push_back(4); });
  s.OnComplete([&] { order.push_back(5); });
  // The joined punch starts with the second scale at 0.2 s and lasts until 0.6 s, and the next
  // Append waits for the longer of the two: 0.6 + 0.2 = 0.8.
  EXPECT_NEAR(s.Duration(), 0.8f, 1e-5f);
  Seconds(0.3f);
  EXPECT_EQ(order, (std::vector<int>{1}));
  // Called during the second step: the steps still to come run in order inside the call, with
  // their callbacks, and the sequence's own OnComplete comes last.
  s.Complete();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(t.localScale(), Vector3::one());
  EXPECT_EQ(t.localPosition(), Vector3::zero());
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensSafely) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  Tween victim = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
  // Declared outside the callback so that the handle made there can still be checked and killed
  // afterwards.
  Tween made;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.1f)
      .OnUpdate([&] { victim.Kill(); })
      .OnComplete([&] {
        made = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.1f);
        Tweens::KillAll();  // the new tween is not stepped yet, but is killed with the rest
        made = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 0.1f);
      });
  Frames(1);
  EXPECT_FALSE(victim.IsActive());
  // Steps single frames and stops in the one in which `a` finishes, so the check of `c` sees the
  // very frame that made the new tween. The limit of 20 ends the loop if `a` never gets there.
  for (int i = 0; i < 20 && a < 1.0f; ++i) Frames(1);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(c, 0.0f);  // made in a callback: starts at the next step
  EXPECT_TRUE(made.IsActive());
  Seconds(0.2f);
  EXPECT_EQ(c, 1.0f);
  // A stale handle is harmless.
  made.SetEase(Ease::Linear).Kill();
  EXPECT_FALSE(made.IsActive());
}

TEST_F(TweenTest, EngineResetLeavesNoTweens) {
  Transform& t = Make("A")->transform();
  Tweens::Scale(t, 2.0f, 1.0f);
  float v = 0.0f;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
  // No frame has run yet: tweens count as active from the moment they are made.
  EXPECT_EQ(Tweens::ActiveCount(), 2);
  Engine::Reset();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // Tweens work again after the reset.
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.1f);
  Seconds(0.2f);
  EXPECT_EQ(v, 1.0f);
}

// An endless loop on a hidden object costs a step every frame: LoopWhileActive runs it only while
// its object is shown, under a hidden parent too, and every show starts from the same place.
TEST_F(TweenTest, LoopWhileActiveRunsOnlyWhileItsObjectIsShown) {
  GameObject* panel = Make("Panel");
  GameObject* hand = Make("Hand");
  hand->transform().SetParent(&panel->transform(), false);
  hand->transform().SetLocalPosition({5, 0, 0});
  LoopWhileActive* wiggle = hand->AddComponent<LoopWhileActive>();
  // Takes a function that makes the loop and not a finished tween, because hiding the object ends
  // the tween and showing it needs a new one.
  wiggle->SetLoop([](Transform& t) {
    return Tweens::LocalMove(t, Vector3(10, 0, 0), 0.5f).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  });
  EXPECT_TRUE(wiggle->running());
  Seconds(0.25f);
  // The loop runs from 5 to 5 + 10 = 15, and 0.25 s is half of its first leg.
  EXPECT_NEAR(hand->transform().localPosition().x, 10.0f, 0.2f);
  // First the hand is hidden itself, then only its parent, which leaves the hand's own active flag
  // alone; both must stop the loop.
  for (GameObject* hidden : {hand, panel}) {
    hidden->SetActive(false);  // cut off half way: put back at its start
    EXPECT_FALSE(wiggle->running());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // The loop is relative, so without this return the next show would start from 10 and be at 15
    // when the test looks for 10.
    EXPECT_EQ(hand->transform().localPosition().x, 5.0f);
    Seconds(1.0f);
    EXPECT_EQ(hand->transform().localPosition().x, 5.0f);
    hidden->SetActive(true);
    EXPECT_TRUE(wiggle->running());
    Seconds(0.25f);
    EXPECT_NEAR(hand->transform().localPosition().x, 10.0f, 0.2f) << "shown again after hiding " << hidden->name();
  }
  Destroy(hand);
  Frames(1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace zoomix::test
