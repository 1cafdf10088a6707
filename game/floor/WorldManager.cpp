/*
 * Builds the zones of the floor and the worlds inside them, and answers lookups by world index.
 * BuildZones makes one object per zone from the template and gives it its world records;
 * SetZoneDatas copies these, and InitWorlds turns each into a World with its jails. The jails then
 * go to the JailManager and the zone's spawner to the SpawnManager. The worlds hold pointers into
 * the zone's own WorldDatas, so that vector has to stay in place once they are built.
 */
#include "game/floor/WorldManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/FloorArt.h"
#include "game/floor/Jail.h"
#include "game/floor/JailManager.h"
#include "game/floor/SpawnManager.h"
#include "game/floor/SpawnTimerIcon.h"
#include "game/floor/SpawnerAgent.h"
#include "game/floor/World.h"
#include "game/floor/WorldSwitcher.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {

// Per zone; Template adds the flying agents first, so they take the first two places in the
// spawner's list.
constexpr int kOwls = 2;
constexpr int kKeepers = 1;

// Builds one agent with its picture and basket; the flag chooses the component type, the speed,
// the art and how low the basket hangs.
SpawnerAgent* MakeAgent(Transform* parent, bool flying, int index) {
  GameObject* go = GameObject::Create(std::string(flying ? "Owl" : "Keeper") + std::to_string(index), parent);
  SpawnerAgent* agent = flying ? static_cast<SpawnerAgent*>(go->AddComponent<AirAgent>())
                               : static_cast<SpawnerAgent*>(go->AddComponent<GroundAgent>());
  agent->birdSpeed = flying ? 4.0f : 5.0f;
  // The agent's picture and the basket it carries, at the child path "SpawnerAgent/Pivot/Box".
  GameObject* body = GameObject::Create("SpawnerAgent", &go->transform());
  SpriteRenderer* picture = body->AddComponent<SpriteRenderer>(
      flying ? FloorArt::Get("OWL_FLY_1", 1.9f, 1.5f, Color(0.6f, 0.45f, 0.3f))
             : FloorArt::Get("KEEPER_WALK_1", 1.4f, 2.6f, Color(0.3f, 0.5f, 0.7f)));
  picture->SetSortingOrder(9000);
  GameObject* pivot = GameObject::Create("Pivot", &body->transform());
  pivot->transform().SetLocalPosition(Vector3(0, flying ? -0.9f : -0.2f, 0));
  GameObject* box = GameObject::Create("Box", &pivot->transform());
  // One order below the agent's picture, so the basket is drawn behind it.
  box->AddComponent<SpriteRenderer>(FloorArt::Get("BASKET", 1.2f, 1.1f, Color(0.75f, 0.55f, 0.3f)))->SetSortingOrder(8999);
  box->SetActive(false);
  agent->box = box;
  // Waits outside the view, which at camera size 10 reaches only 10 units up and about 5.6 to each
  // side.
  go->transform().SetLocalPosition(Vector3(-30, 30, 0));
  return agent;
}

}  // namespace

GameObject* WorldManager::Template(Transform* parent) {
  GameObject* root = GameObject::Create("Zone", parent);
  WorldManager* zone = root->AddComponent<WorldManager>();
  zone->animalSpawner = root->AddComponent<AnimalSpawner>();
  GameObject* agents = GameObject::Create("Agents", &root->transform());
  for (int i = 0; i < kOwls; ++i) zone->animalSpawner->spawners.push_back(MakeAgent(&agents->transform(), true, i));
  for (int i = 0; i < kKeepers; ++i) zone->animalSpawner->spawners.push_back(MakeAgent(&agents->transform(), false, i));
  return root;
}

void WorldManager::BuildZones(ZoneManager& zones) {
  // A filled list means the zones are built; leaving here also keeps the unlock listener below
  // from being added twice.
  if (!zones.ZoneList().empty()) return;
  for (int z = 0; z < zones.GetNumberOfZone(); ++z) {
    GameObject* object = Instantiate(&WorldManager::Template, &zones.transform());
    object->SetName("Zone" + std::to_string(z));
    WorldManager* zone = object->GetComponent<WorldManager>();
    zone->zoneIndex = z;
    // Listed before its worlds are made, so code reached from SetZoneDatas can already find the
    // zone, and its place in the list equals z.
    zones.ZoneList().push_back(zone);
    // The index is used unchecked: the zone count must not exceed the entries of the zone table.
    zone->SetZoneDatas(zones.ZoneDatas()[static_cast<std::size_t>(z)].WorldDatas);
  }
  // Comes after the loop, when each zone has handed its jails to the JailManager.
  if (JailManager* jails = JailManager::Instance()) jails->SetTypeIDData();
  // Only the zones the player has opened are shown; a hidden zone's spawner starts when shown.
  const PlayerManager* player = PlayerManager::Instance();
  // Only the number of opened zones counts, so they must open in order: with two opened, zones 0
  // and 1 are shown. Without a player record just the first zone is.
  const std::size_t open = player ? player->Player().PlayerZones.size() : 1;
  for (std::size_t z = 0; z < zones.ZoneList().size(); ++z) zones.ZoneList()[z]->gameObject().SetActive(z < open);
  // A zone opened later (the last jail of the zone before it) is shown at once.
  zones.OnUnlockZone.AddListener([](std::int32_t zoneIndex) {
    // The manager is looked up when the event fires, so the listener holds no reference to the one
    // passed in here.
    ZoneManager* zm = ZoneManager::Instance();
    if (!zm || zoneIndex < 0 || static_cast<std::size_t>(zoneIndex) >= zm->ZoneList().size()) return;
    zm->ZoneList()[static_cast<std::size_t>(zoneIndex)]->gameObject().SetActive(true);
    Log::Info("Zone " + std::to_string(zoneIndex) + " opened");
  });
}

void WorldManager::SetZoneDatas(const std::vector<WorldData>& worldDatas) {
  WorldDatas = worldDatas;
  // The tree data goes into this zone's copies, not the caller's table, and must be ready before
  // the worlds receive their records.
  for (WorldData& w : WorldDatas) w.treeData = BuildTreeData(w);
  InitWorlds();
}

void WorldManager::InitWorlds() {
  ZoneManager* zones = ZoneManager::Instance();
  // Iterates by reference because the address of the element itself is handed to the world; a copy
  // would be gone after the pass.
  for (const WorldData& data : WorldDatas) {
    GameObject* object = Instantiate(&World::Template, &transform());
    object->SetName("World" + std::to_string(data.id));
    object->transform().SetLocalPosition(Vector3(0, 0, 0));
    World* world = object->GetComponent<World>();
    world->SetWorldData(&data);
    // Runs once the template has made its children, so the pictures, tree, house and jails all
    // receive the world's layer.
    if (zones) ZoneManager::SetLayerRecursively(object, zones->GetRenderLayer(data.id));
    worldsPool.push_back(world);
    for (GameObject* j : world->jails) {
      Jail* jail = j ? j->GetComponent<Jail>() : nullptr;
      if (!jail) continue;
      jail->animalSpawner = animalSpawner;
      jail->SetJailWorldIndex(data.id);
      jailList.push_back(jail);
    }
  }
  if (JailManager* jails = JailManager::Instance()) jails->AddJailToList(jailList);
  if (animalSpawner) {
    // The agents begin on the layer of the zone's first world; the empty check protects front().
    if (zones && !WorldDatas.empty()) animalSpawner->SetAgentLayer(zones->GetRenderLayer(WorldDatas.front().id));
    // Taken from the place among the siblings, not from zoneIndex; the two agree while the zones
    // are the parent's first children, in order.
    animalSpawner->SetZoneIndex(static_cast<std::int32_t>(transform().GetSiblingIndex()));
    if (!animalSpawner->timerIcon) animalSpawner->timerIcon = SpawnTimerIcon::Create(&transform(), 0);
    // Registered last, when the spawner already has its layer, index and icon.
    if (SpawnManager* spawns = SpawnManager::Instance()) spawns->AssignSpawner(animalSpawner);
  }
}

// Returns a pointer into WorldDatas, or null when the world belongs to another zone.
const WorldData* WorldManager::GetWorldData(std::int32_t worldIndex) const {
  for (const WorldData& w : WorldDatas) {
    if (w.id == worldIndex) return &w;
  }
  return nullptr;
}

World* WorldManager::GetWorld(std::int32_t worldIndex) const {
  for (World* w : worldsPool) {
    if (w && w->WorldIndex() == worldIndex) return w;
  }
  return nullptr;
}

SpriteRenderer* WorldManager::GetGroundRenderer(std::int32_t worldIndex) const {
  World* w = GetWorld(worldIndex);
  return w ? w->renderGround : nullptr;
}

// The record is changed before the switcher is told. ChangeWorld ignores the request during a
// running switch, so the world can be opened while the view stays where it is.
void WorldManager::UnlockWorld(std::int32_t worldIndex) {
  if (PlayerManager* player = PlayerManager::Instance()) player->ChangeWorldUnlockStatus(worldIndex);
  if (WorldSwitcher* switcher = WorldSwitcher::Instance()) {
    switcher->OnEnableMapButton.Invoke(true);
    switcher->ChangeWorld(worldIndex);
  }
  Log::Info("World " + std::to_string(worldIndex) + " opened");
}

}  // namespace zoomix
