// Camera: conversions between screen, viewport and world, and the list of cameras.
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/ChangeCounters.h"
#include "engine/core/GameObject.h"
#include "engine/render/CameraRegistry.h"
#include "engine/render/Screen.h"

namespace zoomix {

// The list is created on first use, so a camera built during static initialisation still finds it
// ready. It holds plain pointers and owns no camera.
std::vector<Camera*>& CameraRegistry::All() {
  static std::vector<Camera*> cameras;
  return cameras;
}

namespace {

// Camera::main is asked many times a frame; the answer holds while no camera came or went and the
// object tree (switches, destruction marks, tags) stood still.
struct MainCache {
  Camera* camera = nullptr;
  // All ones rather than zero, so an unfilled cache does not look current while the structure
  // counter is still low.
  std::uint64_t structure = ~std::uint64_t{0};
  std::uint64_t cameras = 0;
};
MainCache& Main() {
  static MainCache cache;
  return cache;
}
std::uint64_t& CamerasChanged() {
  static std::uint64_t changes = 0;
  return changes;
}

}  // namespace

Camera::Camera() {
  CameraRegistry::All().push_back(this);
  ++CamerasChanged();
}

Camera::~Camera() {
  // The count must change here too: otherwise main() could go on returning the cached pointer to a
  // camera that is gone.
  ++CamerasChanged();
  auto& all = CameraRegistry::All();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
  MainCache& cache = Main();
  // Both counts must match. A null answer is cached like any other, so having no camera does not
  // cause a scan on each call.
  if (cache.structure == ChangeCounters::structure() && cache.cameras == CamerasChanged()) return cache.camera;
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  for (Camera* c : CameraRegistry::All()) {
    if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().tag() == "MainCamera") {
      tagged = c;
      break;
    }
    // Remembered only as a fallback; the scan goes on, since a tagged camera may come later in the
    // list.
    if (!first) first = c;
  }
  cache.camera = tagged ? tagged : first;
  cache.structure = ChangeCounters::structure();
  cache.cameras = CamerasChanged();
  return cache.camera;
}

bool Camera::MainShows(int layer) {
  const Camera* cam = main();
  return !cam || cam->Shows(layer);
}

void Camera::SetOrthographicSize(float size) {
  // Zero and negative sizes become 0.0001, which keeps the height that WorldToViewportPoint
  // divides by above zero.
  orthographicSize_ = std::max(size, 0.0001f);
  ++version_;
}
void Camera::SetCullingMask(int mask) {
  cullingMask_ = mask;
  ++version_;
}
void Camera::SetBackgroundColor(Color c) {
  background_ = c;
  ++version_;
}
void Camera::SetDepth(float d) {
  depth_ = d;
  ++version_;
}
void Camera::SetRect(Rect normalized) {
  viewport_ = normalized;
  ++version_;
}

Rect Camera::pixelRect() const {
  const float w = float(Screen::width()), h = float(Screen::height());
  return Rect{viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

void Camera::SetPixelRect(Rect p) {
  // Sizes below 1 count as 1 to avoid dividing by zero. The result is stored as a fraction: 400
  // pixels on a screen 800 wide is kept as 0.5 and becomes 600 when the screen grows to 1200.
  const float w = float(std::max(1, Screen::width())), h = float(std::max(1, Screen::height()));
  SetRect(Rect{p.x / w, p.y / h, p.width / w, p.height / h});
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 c = transform().position();
  const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
  // The view centre maps to 0.5. With the camera at x 0, size 5 and aspect 2, halfW is 10, so
  // world x 5 gives 5 / 20 + 0.5 = 0.75. ViewportToWorldPoint undoes this: 0.25 * 20 = 5.
  return Vector3((world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f, world.z - c.z);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  const Vector3 c = transform().position();
  const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
  return Vector3(c.x + (v.x - 0.5f) * 2 * halfW, c.y + (v.y - 0.5f) * 2 * halfH, c.z + v.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  const Rect r = pixelRect();
  // A viewport with no width or height gives 0 on that axis instead of dividing by zero.
  return Vector3(r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  // The direction has length 1, so a distance along this ray equals the difference in z from the
  // camera's plane.
  return Ray{ScreenToWorldPoint(Vector3(screen.x, screen.y, 0)), Vector3(0, 0, 1)};
}

Rect Camera::worldViewRect() const {
  const Vector3 c = transform().position();
  const float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
  return Rect{c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

}  // namespace zoomix
