/*
 * Assembles the scenery of one world as a tree of objects, then dresses it from a world record.
 * Template creates the parts without pictures for the background, ground and jails; SetWorldData
 * stores the record and passes it on to the pictures, the tree and the house. The background may
 * still be missing after that, so EnsureBackground can be called again until a picture arrives.
 * Ground and background are scaled from the camera's size and a fixed 9:16 shape.
 */
#include "game/floor/World.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/Animal.h"
#include "game/floor/FloorArt.h"
#include "game/floor/House.h"
#include "game/floor/Jail.h"
#include "game/floor/Tree.h"

namespace zoomix {
namespace {

// Drawing orders of the scenery: under every animal, whose orders come from their height.
constexpr int kBackgroundOrder = -32000;
// Above the background's order, so the ground is drawn over it.
constexpr int kGroundOrder = -31000;
// Half the view's height, used when there is no main camera; 10 stands for the 20-unit view.
constexpr float kCameraSize = 10.0f;
// The meadow stands above the main screen's bottom bar (its lower 2.4 units of the 20-unit view),
// so nothing walks or lands where the bar covers it.
constexpr Vector3 kGroundCentre(0.0f, -2.8f, 0.0f);
constexpr float kGroundHeightScale = 0.9f;
constexpr float kJailScale = 0.8f;
constexpr float kTreeScale = 0.6f;
const Vector3 kJailSpots[2] = {Vector3(-3.1f, 1.9f, 0), Vector3(3.1f, 1.9f, 0)};
constexpr Vector3 kTreeSpot(0.0f, 2.3f, 0);
// The house stands on the upper left of the meadow, clear of the jails, the tree and the buttons.
constexpr Vector3 kHouseSpot(-2.6f, -0.9f, 0);
constexpr float kHouseScale = 0.5f;

// The renderer is left without a sprite; EnsureBackground takes an empty one as the sign that the
// background is still to be set.
SpriteRenderer* AddPicture(const std::string& name, Transform* parent, Vector3 at, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  SpriteRenderer* r = go->AddComponent<SpriteRenderer>();
  r->SetSortingOrder(order);
  return r;
}

}  // namespace

GameObject* World::Template(Transform* parent) {
  GameObject* root = GameObject::Create("World", parent);
  World* world = root->AddComponent<World>();
  Transform* t = &root->transform();
  world->renderBG = AddPicture("Background", t, Vector3(0, 0, 0), kBackgroundOrder);
  world->renderGround = AddPicture("Ground", t, kGroundCentre, kGroundOrder);
  world->renderGround->transform().SetLocalScale(Vector3(1.0f, kGroundHeightScale, 1.0f));

  GameObject* tree = GameObject::Create("Tree", t);
  tree->transform().SetLocalPosition(kTreeSpot);
  world->tree = tree->AddComponent<Tree>();
  // The picture is a child of its own, so scaling it for the wobble leaves the tree object, which
  // holds the collider, at its size.
  GameObject* treePicture = GameObject::Create("Picture", &tree->transform());
  treePicture->transform().SetLocalScale(Vector3(kTreeScale, kTreeScale, 1));
  world->tree->spriteRenderer = treePicture->AddComponent<SpriteRenderer>();
  // Ordered by height with the same function as the animals, so the tree sorts among them instead
  // of lying under them like the ground.
  world->tree->spriteRenderer->SetSortingOrder(Animal::OrderForHeight(kTreeSpot.y));
  tree->AddComponent<PolygonCollider2D>();

  world->house = House::Template(t, kHouseSpot, kHouseScale);

  // The order of insertion is the index GetJail takes: 0 is the left jail, 1 the right one.
  for (int i = 0; i < 2; ++i) world->jails.push_back(Jail::Template(t, "Jail" + std::to_string(i), kJailSpots[i], kJailScale));
  return root;
}

// Keeps the pointer and not a copy, so the record must outlive this world. It is stored first
// because both calls below read it.
void World::SetWorldData(const WorldData* worldData) {
  worldData_ = worldData;
  SetSprite();
  SetTreeHouseData();
}

void World::EnsureBackground() {
  // A sprite that is set is never replaced here, which makes repeated calls cheap.
  if (!renderBG || !worldData_ || renderBG->sprite()) return;
  const ZoneManager* zones = ZoneManager::Instance();
  SpritePtr bg = zones ? zones->GetBGSprite(worldData_->spriteNameBG) : nullptr;
  if (!bg) return;
  renderBG->SetSprite(bg);
  // The background covers the whole view whatever its own size.
  const Camera* cam = Camera::main();
  const float h = (cam ? cam->orthographicSize() : kCameraSize) * 2.0f;
  const float w = h * 9.0f / 16.0f;
  const Vector2 size = bg->size();
  if (size.x > 0 && size.y > 0) {
    // The larger ratio fills both directions and lets the other side overhang. For a view of 11.25
    // by 20, a 10 by 16 picture gives 1.125 and 1.25; 1.25 makes it 12.5 by 20.
    const float cover = std::max(w / size.x, h / size.y);
    renderBG->transform().SetLocalScale(Vector3(cover, cover, 1));
  }
}

void World::SetSprite() {
  if (!worldData_) return;
  EnsureBackground();
  if (renderGround) {
    renderGround->SetSprite(FloorArt::Get(worldData_->spriteName.empty() ? "GROUND" : worldData_->spriteName, 9.4f, 10.7f,
                                          Color(0.55f, 0.78f, 0.45f)));
  }
  // Must follow the ground's sprite, since the fit measures the sprite's bounds and does nothing
  // without one.
  SetGround();
  const ZoneManager* zones = ZoneManager::Instance();
  SpritePtr jailPicture = zones ? zones->GetJailSprite(worldData_->spriteNameJail) : nullptr;
  // Drawn art stands in when there is no zone manager or it has no picture for this jail.
  if (!jailPicture) jailPicture = FloorArt::Get(worldData_->spriteNameJail, 2.8f, 3.0f, Color(0.55f, 0.5f, 0.5f), {0.5f, 0.0f});
  for (GameObject* j : jails) {
    if (Jail* jail = j ? j->GetComponent<Jail>() : nullptr; jail && jail->jail) jail->jail->SetSprite(jailPicture);
  }
}

void World::SetTreeHouseData() {
  if (tree && worldData_) tree->SetWorldIndex(worldData_->id);
  if (house && worldData_) house->SetWorldIndex(worldData_->id);
}

void World::UpdateTree() {
  if (tree) tree->ResetTree();
}

Jail* World::GetJail(int index) const {
  // The negative test comes before the cast, which would turn -1 into a huge index. An empty slot
  // also gives null.
  if (index < 0 || static_cast<std::size_t>(index) >= jails.size() || !jails[static_cast<std::size_t>(index)]) return nullptr;
  return jails[static_cast<std::size_t>(index)]->GetComponent<Jail>();
}

void World::SetGround() {
  if (!renderGround || !renderGround->sprite()) return;
  const Camera* cam = Camera::main();
  const float s = cam ? cam->orthographicSize() : kCameraSize;
  // The portrait view of the game, 9:16, whatever the window's own shape.
  const float aspect = 9.0f / 16.0f;
  const float width = renderGround->bounds().size().x;
  if (width <= 0.0f) return;
  Vector3 scale = renderGround->transform().localScale();
  // The measured width already includes the present scale, so the result is a correction of it and
  // a second call changes nothing. At camera size 10 the target is 11.25 - 1.6875 = 9.5625 units;
  // a ground 9.4 wide at scale 1 gets about 1.017.
  scale.x = ((2.0f * s * aspect) - (3.0f * aspect)) * scale.x / width;
  renderGround->transform().SetLocalScale(scale);
}

}  // namespace zoomix
