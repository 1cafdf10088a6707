/*
 * Pulls an effect's ageing particles towards one world point. Each LateUpdate copies them into
 * buffer_, changes the ones old enough and writes them back; the point comes from a supplied
 * screen source or else a fixed share of the view.
 */
#include "game/floor/ParticleController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace zoomix {
namespace {

ParticleController::ScreenPoint& Counter() {
  static ParticleController::ScreenPoint counter;
  return counter;
}

// The diamond counter's usual place on the main screen, as a share of the view.
constexpr Vector3 kCounterViewport(0.82f, 0.95f, 0.0f);

}  // namespace

void ParticleController::SetDiamondCounter(ScreenPoint counter) { Counter() = std::move(counter); }
ParticleController::ScreenPoint ParticleController::DiamondCounter() { return Counter(); }

void ParticleController::Awake() {
  if (!particles) particles = gameObject().GetComponent<ParticleSystem>();
  if (particles) buffer_.reserve(static_cast<std::size_t>(std::max(0, particles->settings.maxParticles)));
}

void ParticleController::SetGatheringPoint(ScreenPoint point) { gatherPoint_ = std::move(point); }

Vector3 ParticleController::GatherPoint() const {
  const Camera* cam = Camera::main();
  if (!cam) return Vector3();
  Vector3 p = gatherPoint_ ? cam->ScreenToWorldPoint(Vector3(gatherPoint_().x, gatherPoint_().y, 0))
                           : cam->ViewportToWorldPoint(kCounterViewport);
  p.z = 0.0f;
  return p;
}

void ParticleController::LateUpdate() {
  if (!particles || !particles->isPlaying() || particles->particleCount() == 0) return;
  particles->GetParticles(buffer_);
  const Vector3 target = GatherPoint();
  for (Particle& p : buffer_) {
    // With gatherTime 0.55 and a starting life of 2 s, a particle flies freely until 1.1 s are
    // left.
    if (p.remainingLifetime > gatherTime * p.startLifetime) continue;
    p.velocity = Vector3();
    // Covers a share of the distance left, so at 0.12 a gap of 10 becomes 8.8, then 7.744, slowing
    // as it nears.
    p.position = p.position + (target - p.position) * fraction;
  }
  particles->SetParticles(buffer_);
}

}  // namespace zoomix
