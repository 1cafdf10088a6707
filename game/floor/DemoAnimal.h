// DemoAnimal: one animal of the demo floor. It strolls to random points of the walkable area,
// facing where it goes (pictures face left; a y rotation of 180 degrees mirrors), and its picture
// is drawn by its height every frame (lower on screen in front). A press lifts it: its sorting
// group goes on above every other animal while the picture keeps its own order; a drag carries it
// under the finger; a release drops it (back inside the area when let go outside) with a bounce and
// a burst of sparkles, and a tap without a drag gives a squash and a burst.
//
// The object's position is the animal's feet; children "Render" (the picture) and "Shadow".
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class DemoFloor;
class PolygonCollider2D;
class SortingGroup;
class SpriteRenderer;

class DemoAnimal : public Component, public IPointerHandler {
 public:
  // Sorting group order of the carried animal: above every picture of the floor.
  static constexpr int kLiftedOrder = 1000;
  // Shadows lie under every animal.
  static constexpr int kShadowOrder = -20000;

  // Builds the animal object under `parent` at `feet`, showing `picture` at `scale`.
  static DemoAnimal* Create(DemoFloor& floor, Transform* parent, SpritePtr picture, float scale, Vector3 feet);

  void Start() override;
  void LateUpdate() override;

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerDrag(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

  bool held() const { return held_; }
  bool walking() const { return walking_; }
  SpriteRenderer* picture() const { return picture_; }
  SortingGroup* sortingGroup() const { return group_; }
  // The drawing order of a picture whose feet are at world height y (halves to even).
  static int OrderForHeight(float y);

 private:
  Routine Stroll();
  void StartStrolling(float firstPause);
  void FaceTowards(float x);
  Vector3 PointerWorld(Vector2 screen) const;

  DemoFloor* floor_ = nullptr;
  SpriteRenderer* picture_ = nullptr;
  SpriteRenderer* shadow_ = nullptr;
  PolygonCollider2D* collider_ = nullptr;
  SortingGroup* group_ = nullptr;
  float pictureRest_ = 0.0f;   // the picture's local height above the feet
  float scale_ = 1.0f;
  float speed_ = 0.7f;         // world units per second
  float bobPhase_ = 0.0f;
  bool held_ = false;
  bool dragged_ = false;
  bool walking_ = false;
  float firstPause_ = 0.0f;
  Vector3 touchOffset_{};
  RoutineHandle stroll_{};
};

}  // namespace zoomix
