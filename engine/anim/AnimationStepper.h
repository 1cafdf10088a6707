// AnimationStepper: steps every enabled Animator, then every ParticleSystem, once a frame in the
// engine's AfterLateUpdate phase (after the game's Update and LateUpdate, so triggers set this frame
// act this frame and particles moved by the game are drawn where it put them). Components add
// themselves when enabled and leave when disabled or destroyed.
#pragma once

namespace zoomix {

class Animator;
class ParticleSystem;

class AnimationStepper {
 public:
  static void Add(Animator* animator);
  static void Add(ParticleSystem* particles);
  static void Remove(const void* component);
  // Steps everything by dt (the frame callback passes Time::deltaTime()).
  static void Step(float dt);
  static int count();
};

}  // namespace zoomix
