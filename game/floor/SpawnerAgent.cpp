/*
 * Flies or walks a delivery agent along a path and hands its animal object over at the landing
 * point. DeliverAnimal stores the pending animal, point and callback and starts the path; LetGo,
 * called once the agent passes the landing x, passes them to the subclass's DeliverMode.
 * babyDropped links the two: it is false while a basket is being carried. The subclasses choose
 * the starting point and how the basket comes down.
 */
#include "game/floor/SpawnerAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/catalog/ItemManager.h"
#include "game/floor/Animal.h"
#include "game/audio/AudioManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

constexpr float kDropZ = -2.0f;

// Without a camera the sign of the screen x still picks the side: -50 gives -8, and a start beyond
// the right edge gives 8.
float WorldXOfScreen(float screenX) {
  const Camera* cam = Camera::main();
  if (!cam) return screenX < 0 ? -8.0f : 8.0f;
  return cam->ScreenToWorldPoint(Vector3(screenX, 0, 0)).x;
}

}  // namespace

// Besides returning the start, this sets birdToRight and turns the agent to match. It must run
// once per flight, before the path is built from birdToRight.
float SpawnerAgent::PickStartScreenX() {
  const int n = Random::Range(0, 100);
  if (n > 50) {
    birdToRight = -1;
    transform().SetLocalEulerAngles(Vector3(0, 180.0f, 0));
    return static_cast<float>(Screen::width() + 50);
  }
  birdToRight = 1;
  transform().SetLocalEulerAngles(Vector3(0, 0, 0));
  return -50.0f;
}

Vector3 SpawnerAgent::RandomAgentPosition(Vector3 /*dropPoint*/) {
  return Vector3(PickStartScreenX(), static_cast<float>(Screen::height() / 2), 0);
}

void SpawnerAgent::ShowBox(bool on) {
  if (box) box->SetActive(on);
}

void SpawnerAgent::DeliverAnimal(GameObject* animalToSpawn, Vector3 pos, Dropped callBack) {
  // A flight still carrying its basket lands it before the agent starts again.
  if (!babyDropped) LetGo();
  flight_.Kill();
  if (!animalToSpawn) return;
  pendingAnimal_ = Handle<GameObject>(animalToSpawn);
  pendingPoint_ = pos;
  pendingCallback_ = std::move(callBack);
  const Vector3 s = RandomAgentPosition(pos);
  transform().SetLocalPosition(Vector3(s.x, s.y, 0));
  ShowBox(true);
  // Until it drops, the basket travels as the agent's own picture; the animal object waits unseen.
  if (Animal* a = animalToSpawn->GetComponent<Animal>()) a->SetPictureVisible(false);
  animalToSpawn->transform().SetPosition(Vector3(-30.0f, -30.0f, 0));
  // The agent dips 3 units at the landing x and leaves at its starting height. Coming from the
  // left at height 12 towards x = 2, it passes (2, 9) and ends at (15, 12).
  const std::vector<Vector3> path{Vector3(pos.x, s.y - 3.0f, 0), Vector3(static_cast<float>(birdToRight) * 15.0f, s.y, 0)};
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOwlFlyAudio();
  babyDropped = false;
  Handle<SpawnerAgent> self(this);
  // The callbacks hold a handle instead of this, so they do nothing once the agent is gone.
  // Comparing with >= or <= by direction also catches a frame that jumps past the landing x.
  flight_ = Tweens::LocalPath(transform(), path, birdSpeed, 10).SetEase(Ease::Linear).OnUpdate([self] {
    SpawnerAgent* a = self.Get();
    if (!a || a->babyDropped) return;
    const float x = a->transform().localPosition().x;
    if ((a->birdToRight > 0 && x >= a->pendingPoint_.x) || (a->birdToRight < 0 && x <= a->pendingPoint_.x)) a->LetGo();
  });
  // Lands the basket when the path ends without the landing x having been noticed, so the animal
  // does not stay hidden.
  flight_.OnComplete([self] {
    if (SpawnerAgent* a = self.Get(); a && !a->babyDropped) a->LetGo();
  });
}

// babyDropped is set first so that the flight's later updates do not let go a second time. The
// basket drops from the landing x, not the agent's, which may have overshot it by a frame.
void SpawnerAgent::LetGo() {
  babyDropped = true;
  GameObject* animal = pendingAnimal_.Get();
  pendingAnimal_ = Handle<GameObject>();
  ShowBox(false);
  if (!animal) return;
  const float y = box ? box->transform().position().y : transform().position().y;
  if (Animal* a = animal->GetComponent<Animal>()) a->SetPictureVisible(true);
  animal->transform().SetPosition(Vector3(pendingPoint_.x, y, kDropZ));
  DeliverMode(*animal, std::move(pendingCallback_), pendingPoint_);
  // A moved-from std::function has an unspecified value, so it is cleared explicitly.
  pendingCallback_ = nullptr;
}

// ---- the owl ------------------------------------------------------------------------------------

float AirAgent::LowFlightChance(float maxRatio, float minRatio, int levels, int level) {
  // With a single level there is no range to fall through: the owl always flies low.
  if (levels <= 1) return maxRatio;
  // The chance falls in equal steps from level 0 to the last level. With ratios 1.0 and 0.2 and
  // five levels, level 2 gives 1.0 - 0.8 / 4 * 2 = 0.6 and level 4 gives 0.2.
  return maxRatio - (maxRatio - minRatio) / static_cast<float>(levels - 1) * static_cast<float>(level);
}

// A negative zone counts as zone 0. Without item data the zone has one level, which yields
// maxRatio.
bool AirAgent::IsOwlDelivery() const {
  const ItemManager* items = ItemManager::Instance();
  const PlayerManager* player = PlayerManager::Instance();
  const std::size_t zone = static_cast<std::size_t>(std::max(0, zoneIndex));
  const int levels = items && zone < items->SpawnTime().size() ? static_cast<int>(items->SpawnTime()[zone].size()) : 1;
  int level = 0;
  if (player && zone < player->Player().PlayerZones.size()) level = player->Player().PlayerZones[zone].spawnTimeLevel;
  return Random::Value() <= LowFlightChance(maxRatio, minRatio, levels, level);
}

// The path's dip of 3 units means a low owl passes 7 above the landing point and a high one 22.
Vector3 AirAgent::RandomAgentPosition(Vector3 dropPoint) {
  const float x = WorldXOfScreen(PickStartScreenX());
  return Vector3(x, dropPoint.y + (IsOwlDelivery() ? 10.0f : 25.0f), 0);
}

// The callback runs on landing, but the collider waits for the punch to end. punchScale is copied
// so the tween does not read the agent later.
void AirAgent::DeliverMode(GameObject& animalT, Dropped onAnimalDropped, Vector3 dropPoint) {
  Handle<GameObject> animal(&animalT);
  const Vector3 punch = punchScale;
  Tweens::MoveY(animalT.transform(), dropPoint.y, dropSpeed).SetEase(Ease::Linear).OnComplete([animal, onAnimalDropped, punch] {
    GameObject* go = animal.Get();
    if (!go) return;
    if (onAnimalDropped) onAnimalDropped(*go);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBasetDropAudio();
    Tweens::PunchScale(go->transform(), punch, 0.3f, 10, 1.0f).OnComplete([animal] {
      if (GameObject* g = animal.Get()) {
        if (Animal* a = g->GetComponent<Animal>()) a->EnableCollider(true);
      }
    });
  });
}

// ---- the keeper ---------------------------------------------------------------------------------

Vector3 GroundAgent::RandomAgentPosition(Vector3 dropPoint) {
  return Vector3(WorldXOfScreen(PickStartScreenX()), dropPoint.y, 0);
}

// Both tweens last half a second, so the basket reaches its point and full size together; the
// callback hangs on the scaling.
void GroundAgent::DeliverMode(GameObject& animalT, Dropped onAnimalDropped, Vector3 dropPoint) {
  Handle<GameObject> animal(&animalT);
  animalT.transform().SetLocalScale(Vector3(0.2f, 0.2f, 0.2f));
  // The keeper lets go where its walk dips, 3 units below the landing point (possibly off the
  // ground): the basket is tossed onto its landing point while it pops to full size.
  Tweens::MoveY(animalT.transform(), dropPoint.y, 0.5f).SetEase(Ease::OutQuad);
  Tweens::Scale(animalT.transform(), 1.0f, 0.5f).SetEase(Ease::OutBounce).OnComplete([animal, onAnimalDropped] {
    GameObject* go = animal.Get();
    if (!go) return;
    if (onAnimalDropped) onAnimalDropped(*go);
    // Tappable once it stands, like a basket the owl dropped.
    if (Animal* a = go->GetComponent<Animal>()) a->EnableCollider(true);
  });
}

}  // namespace zoomix
