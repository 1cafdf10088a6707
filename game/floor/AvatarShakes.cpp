#include "game/floor/AvatarShakes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "game/floor/JailManager.h"

namespace zoomix {
namespace {

struct Shaking {
  Handle<Animator> animator;
  Handle<GameObject> avatar;
  int layer = 0;       // the avatar's render layer (a jail stays in its world)
  float shown = 0.0f;  // the angle last set
};

bool Dead(const Shaking& s) { return !s.animator.Get() || !s.avatar.Get(); }

std::vector<Shaking>& List() {
  static std::vector<Shaking> list;
  return list;
}

}  // namespace

float AvatarShakes::CycleTime(float stateTime) {
  // std::fmod's exact remainder, worked out in double: the float quotient's whole part times the
  // cycle is exact there, and one correction step covers a quotient rounded across a whole number.
  // Several avatars ask every frame, and the library's fmodf takes a long loop for it.
  if (!std::isfinite(stateTime) || std::fabs(stateTime) >= 1e8f) return std::fmod(stateTime, kCycle);
  const double x = stateTime;
  const double c = kCycle;
  double q = std::trunc(x / c);
  double r = x - q * c;
  if (x >= 0) {
    if (r < 0) r += c;
    if (r >= c) r -= c;
  } else {
    if (r > 0) r -= c;
    if (r <= -c) r += c;
  }
  return static_cast<float>(std::copysign(r, x));  // a zero remainder keeps the sign of x, as fmod's
}

float AvatarShakes::AngleAt(float stateTime) {
  const float t = CycleTime(stateTime);
  return t < kLength ? kDegrees * std::sin(t / kLength * 6.2831853f * 2.0f) : 0.0f;
}

void AvatarShakes::Start(Animator& animator, Transform& avatar) {
  Stop(animator);
  std::erase_if(List(), Dead);  // jails of a scene that is gone
  List().push_back({Handle<Animator>(&animator), Handle<GameObject>(&avatar.gameObject()), avatar.gameObject().layer(), 0.0f});
  if (JailManager* jails = JailManager::Instance()) jails->WakeShakes();
}

void AvatarShakes::Stop(Animator& animator) {
  auto& list = List();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->animator.Get() != &animator) continue;
    if (GameObject* avatar = it->avatar.Get()) avatar->transform().SetLocalEulerAngles(Vector3(0, 0, 0));
    list.erase(it);
    return;
  }
}

bool AvatarShakes::Step() {
  // The avatars of a world stand together in the list: the camera is asked once per run of a layer.
  int askedLayer = 0;
  bool shown = false;
  bool asked = false;
  for (Shaking& s : List()) {
    if (!asked || s.layer != askedLayer) {
      askedLayer = s.layer;
      shown = Camera::MainShows(s.layer);
      asked = true;
    }
    // Off screen it is left as it is: nobody sees it.
    if (!shown) continue;
    GameObject* avatar = s.avatar.Get();
    Animator* animator = s.animator.Get();
    if (!avatar || !animator || !animator->isActiveAndEnabled()) continue;
    const float angle = AngleAt(animator->stateTime());
    Transform& t = avatar->transform();
    if (angle == s.shown && t.localEulerAngles().z == angle) continue;
    s.shown = angle;
    t.SetLocalEulerAngles(Vector3(0, 0, angle));
  }
  return !List().empty();
}

}  // namespace zoomix
