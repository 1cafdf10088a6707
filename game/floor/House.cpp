/*
 * Builds the house object and dresses it, with the scaled picture on a child and the touch
 * collider on the house itself. Template calls SetSprite once renderer and collider exist, and
 * Start calls it again, which keeps a picture already set and refits the box.
 */
#include "game/floor/House.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/FloorArt.h"

namespace zoomix {
namespace {
constexpr const char* kHousePicture = "HOUSE";
}

House* House::Template(Transform* parent, Vector3 at, float scale) {
  GameObject* go = GameObject::Create("House", parent);
  go->transform().SetLocalPosition(at);
  House* house = go->AddComponent<House>();
  GameObject* picture = GameObject::Create("Picture", &go->transform());
  picture->transform().SetLocalScale(Vector3(scale, scale, 1));
  house->spriteRenderer = picture->AddComponent<SpriteRenderer>();
  // The order is worked out from the height given here, so moving the house up or down later needs
  // it set again.
  house->spriteRenderer->SetSortingOrder(Animal::OrderForHeight(at.y));
  house->houseSpawnCoin = go->AddComponent<HouseSpawnCoin>();
  house->houseSpawnCoin->sprite = house->spriteRenderer;
  go->AddComponent<PolygonCollider2D>();
  house->SetSprite();
  return house;
}

void House::Start() { SetSprite(); }

void House::SetSprite() {
  if (!spriteRenderer) return;
  if (!spriteRenderer->sprite()) {
    const ZoneManager* zones = ZoneManager::Instance();
    SpritePtr picture = zones ? zones->GetTreeSprite(kHousePicture) : nullptr;
    spriteRenderer->SetSprite(picture ? picture : FloorArt::Get(kHousePicture, 3.2f, 3.3f, Color(0.8f, 0.55f, 0.4f), {0.5f, 0.05f}));
  }
  // The touch box is the picture's rectangle: the picture's own outline would let a basket land
  // between the chimney and the roof, so an outline collider is replaced by the box.
  PolygonCollider2D* c = gameObject().GetComponent<PolygonCollider2D>();
  const SpritePtr& s = spriteRenderer->sprite();
  if (!c || !s) return;
  const Rect r = s->localRect();
  const Vector3 k = spriteRenderer->transform().localScale();
  // The collider's object does not carry the picture's scale, so each corner is multiplied by it:
  // a left edge of -1.6 at scale 0.5 becomes -0.8. The child's position is not added, so it has to
  // stay at the house's origin.
  c->SetPaths({{{r.x * k.x, r.y * k.y}, {r.xMax() * k.x, r.y * k.y}, {r.xMax() * k.x, r.yMax() * k.y}, {r.x * k.x, r.yMax() * k.y}}});
}

}  // namespace zoomix
