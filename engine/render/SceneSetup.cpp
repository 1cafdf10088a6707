// SceneSetup: camera, sprite object and letterbox helpers.
#include "engine/render/SceneSetup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace zoomix::SceneSetup {

Camera* CreateMainCamera(float orthographicSize, Vector3 position, Color background) {
  GameObject* go = GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition(position);
  Camera* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(orthographicSize);
  cam->SetBackgroundColor(background);
  return cam;
}

SpriteRenderer* CreateSprite(const std::string& name, SpritePtr sprite, Vector3 localPosition, int sortingOrder,
                             Transform* parent) {
  // The parent is given at creation, so the local position set next is measured from it.
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(localPosition);
  auto* r = go->AddComponent<SpriteRenderer>(std::move(sprite));
  // Fixes the order, so a caller wanting height sorting must call SortByParentHeight on the
  // returned renderer afterwards.
  r->SetSortingOrder(sortingOrder);
  return r;
}

Rect LetterboxRect(Rect area, float aspectWidth, float aspectHeight) {
  // Keeps the divisions below away from zero; such an area comes back unchanged.
  if (area.width <= 0 || area.height <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return area;
  const float want = aspectWidth / aspectHeight;
  float w = area.width, h = area.height;
  // At 9:16 want is 0.5625: 1920 x 1080 is cut to w = 607.5, 1080 x 2400 to h = 1920.
  if (w / h > want) {
    w = h * want;  // too wide: bars left and right
  } else {
    h = w / want;  // too tall: bars above and below
  }
  // Splits the leftover evenly, unrounded: the 1920-wide area above gets x = area.x + 656.25.
  return Rect{area.x + (area.width - w) / 2, area.y + (area.height - h) / 2, w, h};
}

}  // namespace zoomix::SceneSetup
