// ParticleSystem: a world-space particle effect drawn through the render layer. Particles are
// emitted at the object's position (within `shapeRadius`) in a spread of directions, live a random
// lifetime, fall with `gravity`, and can change colour and size over their lifetime (a fade out is
// an end colour with alpha 0). Each particle is the sprite `sprite` or, without one, a soft round dot.
//
// Play starts the emission (bursts at their times, `rateOverTime` per second) for `duration`
// seconds, over and over when `looping`. isPlaying stays true until the emission has ended (or Stop
// was called) and the last particle has died, so a routine can wait for it. The system is stepped
// after the frame's updates while it plays or has particles (an idle one costs no frame work);
// GetParticles / SetParticles read and write the live particles in
// between, so an effect can steer them (zero their velocity, pull them to a point).
//
//   auto* ps = go->AddComponent<ParticleSystem>();
//   ps->settings.bursts = {{0.0f, 30}};
//   ps->settings.startSpeed = {2.0f, 4.0f};
//   ps->Play();
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace zoomix {

struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the emission cycle
  int count = 0;
};

struct ParticleSettings {
  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = false;
  int maxParticles = 100;
  float rateOverTime = 0.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  ParticleRange startLifetime{1.0f, 1.0f};
  ParticleRange startSpeed{1.0f, 1.0f};
  ParticleRange startSize{0.2f, 0.2f};  // world units
  Color startColorMin = Color::white();  // each particle's colour is drawn between the two
  Color startColorMax = Color::white();
  Vector2 gravity{0.0f, 0.0f};  // world units per second squared
  float shapeRadius = 0.0f;     // emitted within this distance of the object
  float direction = 90.0f;      // degrees (90 = up)
  float spread = 360.0f;        // degrees around `direction`
  // Colour and size multipliers at the end of a particle's life (white and 1: no change).
  Color endColor = Color::white();
  float endSize = 1.0f;
  SpritePtr sprite;  // none: a round dot
};

struct Particle {
  Vector3 position{};  // world
  Vector3 velocity{};  // world units per second
  float remainingLifetime = 0.0f;
  float startLifetime = 0.0f;
  float startSize = 0.0f;
  Color startColor = Color::white();
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(std::move(s)) {}
  ~ParticleSystem() override;

  ParticleSettings settings;

  void Play();
  // Ends the emission; the living particles play out unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now (up to maxParticles), playing or not.
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Copies the live particles into `out` (resized); returns their number.
  int GetParticles(std::vector<Particle>& out) const;
  // Copies at most `capacity` live particles into `out`; returns how many.
  int GetParticles(Particle* out, int capacity) const;
  // Replaces the live particles with the first `count` of `in`; particles with no remaining
  // lifetime are dropped.
  void SetParticles(const Particle* in, int count);
  void SetParticles(const std::vector<Particle>& in) { SetParticles(in.data(), static_cast<int>(in.size())); }

  // The particles' own random sequence (effects do not draw from the game's generator).
  void SetRandomSeed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }

  // Moves the effect on by dt seconds; the engine calls it once a frame while enabled.
  void Step(float dt);

  Bounds bounds() const override;
  void DrawWorld(const WorldDrawContext& context) override;
  bool HasContent() const override { return !particles_.empty(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float Random01();
  float Pick(ParticleRange r) { return r.min + (r.max - r.min) * Random01(); }
  void EmitOne();
  // Into the frame's steps while it is switched on: only a playing system or one with particles
  // is stepped.
  void JoinSteps();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;          // seconds into the current emission cycle
  float rateCarry_ = 0.0f;     // fraction of a particle owed by the emission rate
  std::vector<bool> burstDone_;
  std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace zoomix
