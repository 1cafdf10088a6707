// SceneSetup: small helpers for scene builders: the main camera, an object showing a sprite, and
// the 9:16 letterbox rectangle inside the safe area.
//
//   Camera* cam = SceneSetup::CreateMainCamera(10.0f);
//   cam->SetPixelRect(SceneSetup::LetterboxRect(Screen::safeArea()));
//   SceneSetup::CreateSprite("Ground", PlaceholderSprites::RoundedRect("ground", 11, 4, 0.5f, green),
//                            Vector3(0, -6, 0), -100);
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace zoomix {

class Camera;
class GameObject;
class SpriteRenderer;
class Transform;

namespace SceneSetup {

// An object "Main Camera" tagged "MainCamera" at (position.x, position.y, -10) by default.
Camera* CreateMainCamera(float orthographicSize, Vector3 position = Vector3(0, 0, -10),
                         Color background = Color(0.55f, 0.8f, 0.95f));
// An object with a SpriteRenderer; returns the renderer.
SpriteRenderer* CreateSprite(const std::string& name, SpritePtr sprite, Vector3 localPosition, int sortingOrder = 0,
                             Transform* parent = nullptr);
// The largest rectangle of the given aspect centred in `area` (screen pixels, y up): the game's
// portrait 9:16 view on a wider or taller screen.
Rect LetterboxRect(Rect area, float aspectWidth = 9.0f, float aspectHeight = 16.0f);

}  // namespace SceneSetup

}  // namespace zoomix
