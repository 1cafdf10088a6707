// Camera: an orthographic view of the world. Its transform's position is the view centre (the
// camera looks along +z), orthographicSize is half the visible height in world units, the culling
// mask says which object layers it shows, and the pixel rect where on the screen it draws (the
// whole screen unless set; it follows resizes as a fraction of the screen).
//
// Screen points are pixels, origin at the bottom-left, y up. A screen point's z is a distance from
// the camera along its view: ScreenToWorldPoint({x, y, 0}) lies on the camera's own plane.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace zoomix {

struct Ray {
  Vector3 origin{};
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled one.
  static Camera* main();
  // True when the main camera draws `layer` (and when there is no main camera to ask).
  static bool MainShows(int layer);

  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask);
  bool Shows(int layer) const { return (static_cast<unsigned>(cullingMask_) >> (layer & 31)) & 1u; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c);
  // Cameras draw in ascending depth; the later one draws over the earlier.
  float depth() const { return depth_; }
  void SetDepth(float d);

  // Normalised viewport rectangle (0..1 of the screen).
  Rect rect() const { return viewport_; }
  void SetRect(Rect normalized);
  Rect pixelRect() const;
  void SetPixelRect(Rect pixels);
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }
  float aspect() const;

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  // An orthographic ray: from the screen point on the camera's plane, straight along +z.
  Ray ScreenPointToRay(Vector2 screen) const;
  // The world rectangle the camera sees (x, y).
  Rect worldViewRect() const;

  // Bumped by any setter; the render pipeline watches it with the transform's version.
  unsigned stateVersion() const { return version_; }

 private:
  float orthographicSize_ = 5.0f;
  int cullingMask_ = -1;
  Color background_{0.19f, 0.30f, 0.47f, 1.0f};
  float depth_ = 0.0f;
  Rect viewport_{0, 0, 1, 1};
  unsigned version_ = 1;
};

}  // namespace zoomix
