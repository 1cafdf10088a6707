// Particle systems: bursts, rate, isPlaying until the last particle dies, Stop, and particles read
// and written after the frame's updates, as an effect that gathers them at a point does.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/AnimationStepper.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "tests/engine/fx/FxTest.h"

namespace zoomix::test {
namespace {

class ParticleTest : public FxTest {
 protected:
  static ParticleSystem* Burst(int count, float lifetime) {
    GameObject* go = Make("Diamonds");
    go->transform().SetPosition({1, 2, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->settings.duration = 0.1f;
    ps->settings.bursts = {{0.0f, count}};
    ps->settings.startLifetime = {lifetime, lifetime};
    ps->settings.startSpeed = {2.0f, 3.0f};
    return ps;
  }
};

// Pulls every particle in its last half of life straight to a point, in LateUpdate.
class Gather : public Component {
 public:
  ParticleSystem* system = nullptr;
  Vector3 point{};
  void LateUpdate() override {
    std::vector<Particle> ps;
    const int n = system->GetParticles(ps);
    for (int i = 0; i < n; ++i) {
      if (ps[i].remainingLifetime > 0.5f * ps[i].startLifetime) continue;
      ps[i].velocity = {};
      ps[i].position = ps[i].position + (point - ps[i].position) * 0.5f;
    }
    system->SetParticles(ps);
  }
};

TEST_F(ParticleTest, BurstPlaysUntilTheLastParticleDies) {
  ParticleSystem* ps = Burst(12, 1.0f);
  EXPECT_FALSE(ps->isPlaying());
  const int idle = AnimationStepper::count();  // an idle system is not stepped
  ps->Play();
  EXPECT_EQ(AnimationStepper::count(), idle + 1);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 12);
  Seconds(0.9f);
  EXPECT_TRUE(ps->isPlaying());  // the emission is over, the particles are not
  EXPECT_FALSE(ps->isEmitting());
  std::vector<Particle> live;
  ps->GetParticles(live);
  EXPECT_GT(Vector3::Distance(live[0].position, {1, 2, 0}), 1.0f);  // they moved out
  Seconds(0.2f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(AnimationStepper::count(), idle);
  // Played again, it is stepped again.
  ps->Play();
  Seconds(0.5f);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_LT(Vector3::Distance(ps->transform().position(), {1, 2, 0}), 0.01f);
  ps->GetParticles(live);
  EXPECT_GT(Vector3::Distance(live[0].position, {1, 2, 0}), 0.5f);
}

TEST_F(ParticleTest, RateAndMaximumAndStop) {
  ParticleSystem* ps = Burst(0, 5.0f);
  ps->settings.bursts.clear();
  ps->settings.rateOverTime = 20.0f;
  ps->settings.looping = true;
  ps->settings.maxParticles = 30;
  ps->Play();
  Seconds(1.0f);
  EXPECT_NEAR(ps->particleCount(), 20, 1);
  Seconds(2.0f);
  EXPECT_EQ(ps->particleCount(), 30);
  ps->Stop();
  EXPECT_TRUE(ps->isPlaying());  // stopping ends the emission; the living particles play out
  ps->Stop(true);
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, ParticlesWrittenAfterTheUpdatesStayWhereTheyWerePut) {
  ParticleSystem* ps = Burst(10, 1.0f);
  auto* gather = Make("Gatherer")->AddComponent<Gather>();
  gather->system = ps;
  gather->point = {5, 5, 0};
  ps->Play();
  Seconds(0.9f);
  std::vector<Particle> live;
  ASSERT_EQ(ps->GetParticles(live), 10);
  for (const Particle& p : live) {
    EXPECT_EQ(p.velocity, Vector3::zero());
    EXPECT_LT(Vector3::Distance(p.position, gather->point), 0.01f);
    EXPECT_FLOAT_EQ(p.startLifetime, 1.0f);
  }
  // Particles written with no life left are dropped.
  live[0].remainingLifetime = 0.0f;
  ps->SetParticles(live);
  EXPECT_EQ(ps->particleCount(), 9);
}

}  // namespace
}  // namespace zoomix::test
