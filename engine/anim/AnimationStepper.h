// AnimationStepper: steps every enabled Animator, then every ParticleSystem, once a frame in the
// engine's AfterLateUpdate phase (after the game's Update and LateUpdate, so triggers set this frame
// act this frame and particles moved by the game are drawn where it put them). Components add
// themselves when enabled and leave when disabled or destroyed.
//
// An animator that nothing can move on until one of its inputs changes (see Animator) sleeps: it
// leaves the frame's list, and comes back at its old place in the order when it wakes, so the
// animators that do step keep stepping in the order they were enabled.
#pragma once

namespace zoomix {

class Animator;
class ParticleSystem;

class AnimationStepper {
 public:
  static void Add(Animator* animator);
  static void Add(ParticleSystem* particles);
  static void Remove(const void* component);
  // Takes an enabled animator out of the steps, and puts it back where it was.
  static void Sleep(Animator* animator);
  static void Wake(Animator* animator);
  // The seconds stepped since the program began: a sleeping animator catches up with it.
  static double clock();
  // Steps everything by dt (the frame callback passes Time::deltaTime()).
  static void Step(float dt);
  // The components stepped each frame (sleeping animators not counted).
  static int count();
  static int sleepingCount();
};

}  // namespace zoomix
