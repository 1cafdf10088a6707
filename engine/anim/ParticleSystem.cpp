/*
 * Simulates particles on the CPU and draws each as a sprite or a dot. Play resets the emission
 * cycle and joins AnimationStepper; Step then ages and moves the particles, emits new ones from
 * the bursts and the rate, and leaves the stepper once nothing is left. `emitting_` says that the
 * cycle still runs, while `playing_` outlasts it until the last particle is gone. Particles leave
 * the emitter in world space and don't follow it afterwards.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/anim/AnimationStepper.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"

namespace zoomix {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color Mix(Color a, Color b, float f) {
  return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// A soft white disc, drawn tinted for particles without a sprite. Made once, on first draw.
const Texture* DotTexture() {
  // The static keeps the texture alive between draws, so the raw pointer returned stays valid.
  static std::shared_ptr<Texture> dot = [] {
    constexpr int kSize = 32;
    // Filled with 255 so that the colour is white; the loop only writes alpha.
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f;
        const float dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        // Opaque out to two thirds of the radius, then falling to 0 at the rim: a distance of 0.5
        // gives 1.5, clamped to 1, and one of 1 gives 0.
        const float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);  // soft rim
        rgba[(y * kSize + x) * 4 + 3] = static_cast<std::uint8_t>(a * 255.0f);
      }
    }
    return Texture::FromRgba(kSize, kSize, rgba.data());
  }();
  return dot.get();
}

}  // namespace

// The stepper is given the raw `this`, so it has to let go of it before the object is gone.
ParticleSystem::~ParticleSystem() { AnimationStepper::Remove(this); }

float ParticleSystem::Random01() {
  // xorshift32: small, fast and the same everywhere.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1. The state
  // must not be 0, from which xorshift never leaves; SetRandomSeed replaces a 0 seed with 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  // Calling Play during a running cycle changes nothing. Once emission has ended it starts a new
  // cycle, and particles still alive stay.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  rateCarry_ = 0.0f;
  burstDone_.assign(settings.bursts.size(), false);
  // Joined before the step below, because that step may already find nothing to do and leave
  // again; the other order would put a finished system back in.
  JoinSteps();
  // Bursts at time 0 leave at once, so isPlaying and the particles are there right after Play.
  Step(0.0f);
}

void ParticleSystem::JoinSteps() {
  // While switched off the system doesn't join; `playing_` is kept and OnEnable joins later.
  if (isActiveAndEnabled()) AnimationStepper::Add(this);
}

// Does not leave the stepper itself: the next Step finds nothing left and does that.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  playing_ = !particles_.empty();
  MarkChanged();
}

void ParticleSystem::Clear() {
  particles_.clear();
  // A running cycle goes on and emits new particles, so only a stopped one ends here.
  if (!emitting_) playing_ = false;
  MarkChanged();
}

// Leaves `emitting_` and the cycle time alone, so a stopped system plays just until these
// particles die.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
  if (!particles_.empty()) {
    playing_ = true;
    JoinSteps();
  }
  MarkChanged();
}

void ParticleSystem::EmitOne() {
  // A full system drops the particle rather than queueing it, and draws no random numbers for it.
  if (static_cast<int>(particles_.size()) >= std::max(0, settings.maxParticles)) return;
  Particle p;
  // The spread is centred on the direction: 90 with a spread of 60 gives angles from 60 to 120
  // degrees.
  const float angle = (settings.direction + (Random01() - 0.5f) * settings.spread) * Mathf::Deg2Rad;
  const Vector3 dir{std::cos(angle), std::sin(angle), 0.0f};
  // The square root spreads the particles evenly over the disc; a plain random radius would crowd
  // them at the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the
  // area.
  const float r = settings.shapeRadius * std::sqrt(Random01());
  const float a = Random01() * 2.0f * Mathf::PI;
  p.position = transform().position() + Vector3{std::cos(a) * r, std::sin(a) * r, 0.0f};
  p.velocity = dir * Pick(settings.startSpeed);
  // Kept above 0 so that the particle isn't born dead and the age in DrawWorld can be divided by
  // it.
  p.startLifetime = std::max(0.001f, Pick(settings.startLifetime));
  p.remainingLifetime = p.startLifetime;
  p.startSize = Pick(settings.startSize);
  p.startColor = Mix(settings.startColorMin, settings.startColorMax, Random01());
  particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
  // Remembered so that the step in which the last particle dies still marks a change.
  const bool hadParticles = !particles_.empty();
  // Existing particles age and move first; the ones emitted below start at the emitter.
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.velocity += Vector3{settings.gravity.x, settings.gravity.y, 0.0f} * dt;
    p.position += p.velocity * dt;
  }
  // The dead go before the emission, which frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });

  if (emitting_) {
    const float before = time_;
    time_ += dt;
    // The flags are sized when a cycle starts, so bursts appended to the settings during it wait
    // for the next one.
    for (std::size_t i = 0; i < settings.bursts.size() && i < burstDone_.size(); ++i) {
      if (!burstDone_[i] && settings.bursts[i].time <= time_) {
        burstDone_[i] = true;
        for (int k = 0; k < settings.bursts[i].count; ++k) EmitOne();
      }
    }
    // A step reaching past the end only emits for the part inside the duration.
    const float emitEnd = std::min(time_, settings.duration);
    if (settings.rateOverTime > 0.0f && emitEnd > before) {
      // Fractions carry over between steps: at 30 per second and steps of 1/60 second, each adds
      // 0.5 and every second step emits one particle.
      rateCarry_ += settings.rateOverTime * (emitEnd - before);
      while (rateCarry_ >= 1.0f) {
        rateCarry_ -= 1.0f;
        EmitOne();
      }
    }
    if (time_ >= settings.duration) {
      if (settings.looping && settings.duration > 0.0f) {
        // Keeps the time by which the step overshot, so the cycles don't drift: 1.25 with a
        // duration of 1 goes on at 0.25. The bursts are armed again for the new cycle.
        time_ = std::fmod(time_, settings.duration);
        burstDone_.assign(settings.bursts.size(), false);
      } else {
        emitting_ = false;
      }
    }
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  if (hadParticles || !particles_.empty()) MarkChanged();
  // Nothing left to move or emit: out of the frame's steps until it plays again.
  if (!playing_ && particles_.empty()) AnimationStepper::Remove(this);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return static_cast<int>(out.size());
}

int ParticleSystem::GetParticles(Particle* out, int capacity) const {
  // A negative capacity copies nothing and returns 0.
  const int n = std::min(capacity, static_cast<int>(particles_.size()));
  for (int i = 0; i < n; ++i) out[i] = particles_[static_cast<std::size_t>(i)];
  return std::max(0, n);
}

void ParticleSystem::SetParticles(const Particle* in, int count) {
  particles_.clear();
  // The limit applies before the dead are dropped, so later entries don't fill their places.
  const int n = std::min(std::max(0, count), std::max(0, settings.maxParticles));
  for (int i = 0; i < n; ++i) {
    if (in[i].remainingLifetime > 0.0f) particles_.push_back(in[i]);
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
  if (!particles_.empty()) JoinSteps();
  MarkChanged();
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return Bounds{transform().position(), {}};
  Bounds b{particles_.front().position, {}};
  float largest = 0.0f;
  for (const Particle& p : particles_) {
    b.Encapsulate(p.position);
    // Size runs in a line from startSize to startSize times endSize, so the larger end is its
    // peak. A start of 0.2 with endSize 3 peaks at 0.6 and widens the extents by 0.3.
    largest = std::max(largest, p.startSize * std::max(1.0f, settings.endSize));
  }
  b.extents = b.extents + Vector3{largest / 2, largest / 2, 0.0f};
  return b;
}

void ParticleSystem::DrawWorld(const WorldDrawContext& context) {
  if (!context.device) return;
  for (const Particle& p : particles_) {
    // Runs from 0 at birth to 1 at death. SetParticles can bring in a particle without a
    // startLifetime, which counts as fully aged, or with more life left than it started with,
    // which the clamp holds at 0.
    const float age = p.startLifetime > 0.0f ? Mathf::Clamp01(1.0f - p.remainingLifetime / p.startLifetime) : 1.0f;
    const Color tint = Multiply(p.startColor, Mix(Color::white(), settings.endColor, age));
    // With startSize 0.2 and endSize 3, a particle halfway through its life is 0.4 units high.
    const float size = p.startSize * (1.0f + (settings.endSize - 1.0f) * age);
    if (settings.sprite) {
      const Vector2 s = settings.sprite->size();
      const float aspect = s.y > 0.0f ? s.x / s.y : 1.0f;
      const Vector3 h{size * aspect / 2, size / 2, 0.0f};
      const Vector3 corners[4] = {p.position + Vector3{-h.x, -h.y, 0}, p.position + Vector3{h.x, -h.y, 0},
                                  p.position + Vector3{h.x, h.y, 0}, p.position + Vector3{-h.x, h.y, 0}};
      context.DrawSprite(*settings.sprite, corners, tint, false, false);
    } else {
      const Vector2 c = context.ToDevice(p.position);
      // A mirrored view can have a negative scale, and the radius must stay positive.
      const float r = size / 2 * std::fabs(context.scaleX);
      DrawQuad q;
      q.dest = {c.x - r, c.y - r, 2 * r, 2 * r};
      q.tint = tint;
      context.device->Draw(DotTexture(), q);
    }
  }
}

void ParticleSystem::Awake() {
  if (settings.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  // Picks up a system that was started or given particles while switched off, or was paused by
  // OnDisable, which leaves the particles and flags as they are.
  if (playing_ || !particles_.empty()) AnimationStepper::Add(this);
}

void ParticleSystem::OnDisable() { AnimationStepper::Remove(this); }

void ParticleSystem::OnDestroy() { AnimationStepper::Remove(this); }

}  // namespace zoomix
