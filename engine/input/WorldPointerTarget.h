// WorldPointerTarget: the world side of pointer routing. Pick finds the object under a screen point
// (colliders on the main camera's layers crossed by its ray; among several, the one whose renderer
// draws on top); Down, Drag and Up deliver to that object's IPointerHandler components.
#pragma once
#include "engine/core/Math.h"

namespace zoomix {

class GameObject;
struct PointerEventData;

namespace WorldPointerTarget {

GameObject* Pick(Vector2 screenPosition);
void Down(GameObject* object, const PointerEventData& e);
void Drag(GameObject* object, const PointerEventData& e);
// Release, then a click when the release is still over one of the object's colliders.
void Up(GameObject* object, const PointerEventData& e);

}  // namespace WorldPointerTarget

}  // namespace zoomix
