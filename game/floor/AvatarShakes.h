// AvatarShakes: the wobble of the avatar on a jail whose species the player has never had, a quick
// shake at the start of every cycle of the jail animator's "Shake" state and still in between. The
// state's behaviour only enrols and withdraws the jail; one pass a frame (JailManager's Update)
// moves the avatars the camera shows, so the jail animators take no step for it and can sleep.
#pragma once

namespace zoomix {

class Animator;
class Transform;

class AvatarShakes {
 public:
  static constexpr float kCycle = 1.6f;    // seconds between two wobbles of the avatar
  static constexpr float kLength = 0.45f;  // seconds of one wobble
  static constexpr float kDegrees = 12.0f;

  // The jail's animator entered "Shake": its avatar wobbles from now on, timed by the state.
  static void Start(Animator& animator, Transform& avatar);
  // It left the state: the avatar stands upright again.
  static void Stop(Animator& animator);
  // Turns every shaking avatar on screen to its angle of the moment; false when none is enrolled
  // (Start wakes the jail manager's frame hook again).
  static bool Step();
  // The avatar's angle `stateTime` seconds into the state.
  static float AngleAt(float stateTime);
  // std::fmod(stateTime, kCycle), the same value, without the library's slow loop.
  static float CycleTime(float stateTime);
};

}  // namespace zoomix
