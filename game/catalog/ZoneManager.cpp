/*
 * Turns a world or zone index into table rows, render layers and pictures, and opens zones in the
 * player record. Start fills the layer list and the zone table before it asks for the first
 * background, since that look-up needs both the current world index and the loaded rows. World
 * look-ups scan the zones in table order and match on the world's id, not on its position.
 * Backgrounds are cached by name in two sets, one for atlases this object loaded and must unload,
 * one for names that failed.
 */
#include "game/catalog/ZoneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "game/catalog/ContentJson.h"
#include "game/catalog/PlayerRecordView.h"
#include "game/catalog/ZoneTables.h"

namespace zoomix {

namespace {
constexpr int kLayerCount = 32;
}  // namespace

void ZoneManager::Awake() {
  if (!ClaimInstance()) return;
}

void ZoneManager::Start() {
  currentWorldIndex = 0;
  // A layer list built before Start is kept; the default names only fill an empty one.
  if (listLayers_.empty()) BuildLayerList(DefaultLayerNames());
  Load();
  // The world shown at start; the others are read when they are first shown.
  if (const WorldData* shown = GetWorldData(currentWorldIndex)) GetBGSprite(shown->spriteNameBG);
  // The zones, their worlds and jails are built by the zoo floor once the player record and the
  // species order exist.
}

// Only atlases recorded in loadedBG_ are unloaded here, so the shared atlases of other owners
// stay.
void ZoneManager::OnDestroy() {
  OnUnlockZone.RemoveAllListeners();
  OnZoneCompleted.RemoveAllListeners();
  for (const std::string& name : loadedBG_) Sprites::UnloadAtlas(name);
  loadedBG_.clear();
  ReleaseInstance();
}

void ZoneManager::Load() { LoadFromText(LoadContentText("zoneData")); }

// The old table is replaced only after parsing has succeeded; if ParseZoneData throws, zoneDatas_
// keeps its rows. A successful reload invalidates the pointers that GetWorldData and GetZoneData
// gave out earlier, because they point into this vector.
void ZoneManager::LoadFromText(const std::string& zoneDataJson) { zoneDatas_ = ParseZoneData(zoneDataJson); }

int ZoneManager::GetZoneIndexOfWorld(std::int32_t worldIndex) const {
  for (std::size_t z = 0; z < zoneDatas_.size(); ++z) {
    for (const WorldData& w : zoneDatas_[z].WorldDatas) {
      if (w.id == worldIndex) return static_cast<int>(z);
    }
  }
  return -1;
}

WorldManager* ZoneManager::GetWorldManager(std::int32_t worldIndex) const {
  // ZoneList is built from ZoneDatas in the same order, so the zone's position finds its manager.
  const int z = GetZoneIndexOfWorld(worldIndex);
  // The size test also covers the time before the floor has filled zoneList_, when a valid zone
  // position still has no manager.
  if (z < 0 || static_cast<std::size_t>(z) >= zoneList_.size()) return nullptr;
  return zoneList_[static_cast<std::size_t>(z)];
}

const WorldData* ZoneManager::GetWorldData(std::int32_t worldIndex) const {
  for (const ZoneData& zone : zoneDatas_) {
    for (const WorldData& w : zone.WorldDatas) {
      if (w.id == worldIndex) return &w;
    }
  }
  return nullptr;
}

const ZoneData* ZoneManager::GetZoneData(int zoneIndex) const {
  if (zoneIndex < 0 || static_cast<std::size_t>(zoneIndex) >= zoneDatas_.size()) return nullptr;
  return &zoneDatas_[static_cast<std::size_t>(zoneIndex)];
}

int ZoneManager::GetNumberOfWorld() const {
  int n = 0;
  for (const ZoneData& zone : zoneDatas_) n += static_cast<int>(zone.WorldDatas.size());
  return n;
}

std::vector<std::string> ZoneManager::DefaultLayerNames() {
  std::vector<std::string> names(kLayerCount);
  names[0] = "Default";
  names[5] = "UI";
  // World 0 lands on layer 8 and world 14 on layer 22. The names must contain "World", or
  // BuildLayerList would skip them.
  for (int world = 0; world < kWorldLayerCount; ++world) {
    names[static_cast<std::size_t>(kFirstWorldLayer + world)] = "World" + std::to_string(world);
  }
  return names;
}

void ZoneManager::BuildLayerList(const std::vector<std::string>& layerNames) {
  listLayers_.clear();
  layerNumbers_.clear();
  // Stops at the shorter of 32 layers and the given names. A skipped name leaves no hole: with
  // "World0" on 8, nothing on 9 and "World1" on 10, layerNumbers_ is {8, 10} and world 1 draws on
  // layer 10.
  for (int layer = kFirstWorldLayer; layer < kLayerCount && static_cast<std::size_t>(layer) < layerNames.size(); ++layer) {
    const std::string& name = layerNames[static_cast<std::size_t>(layer)];
    if (name.find("World") == std::string::npos) continue;
    listLayers_.push_back(name);
    layerNumbers_.push_back(layer);
  }
}

int ZoneManager::GetRenderLayer(std::int32_t worldIndex) const {
  if (layerNumbers_.empty()) return 0;
  // Negative indices are caught before the cast, which would turn them into huge values and pick
  // the last layer. With the 15 default layers, -1 gives layer 8 and 20 is cut to position 14,
  // layer 22.
  std::size_t i = worldIndex < 0 ? 0 : static_cast<std::size_t>(worldIndex);
  if (i >= layerNumbers_.size()) i = layerNumbers_.size() - 1;
  return layerNumbers_[i];
}

void ZoneManager::SetAnimalLayer(GameObject* obj, std::int32_t worldIndex) const {
  SetLayerRecursively(obj, GetRenderLayer(worldIndex));
}

void ZoneManager::SetLayerRecursively(GameObject* obj, int layer) {
  if (obj) obj->SetLayerRecursively(layer);
}

namespace {
SpritePtr FromAtlas(const std::string& atlas, const std::string& name) {
  if (name.empty()) return nullptr;
  return atlas.empty() ? Sprites::Get(name) : Sprites::Get(atlas, name);
}
}  // namespace

SpritePtr ZoneManager::GetBGSprite(const std::string& name) const {
  if (name.empty()) return nullptr;
  // The atlas and its picture share one name, hence the same argument twice.
  if (loadedBG_.count(name)) return Sprites::Get(name, name);
  if (missingBG_.count(name)) return nullptr;
  std::string error;
  // A background atlas is named after its one picture. A name taken by an atlas loaded at start
  // is refused, so a release can never drop a shared atlas.
  if (Sprites::GetAtlas(name) || !Sprites::LoadAtlasFrom(worldBGPath, name, &error)) {
    missingBG_.insert(name);
    Log::Warning("Pictures: background \"" + name + "\" not loaded" + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  // Recorded before the picture is looked up, so an atlas without the expected picture is still
  // unloaded later.
  loadedBG_.insert(name);
  SpritePtr sprite = Sprites::Get(name, name);
  if (!sprite) Log::Warning("Pictures: " + worldBGPath + "/" + name + " holds no picture \"" + name + "\"");
  return sprite;
}

// An index outside the table leaves keep empty, and every background in loadedBG_ is then
// unloaded.
void ZoneManager::ReleaseBGSpritesOutsideZone(int zoneIndex) {
  std::set<std::string, std::less<>> keep;
  if (const ZoneData* zone = GetZoneData(zoneIndex)) {
    for (const WorldData& w : zone->WorldDatas) keep.insert(w.spriteNameBG);
  }
  for (auto it = loadedBG_.begin(); it != loadedBG_.end();) {
    if (keep.count(*it)) {
      ++it;
      continue;
    }
    Sprites::UnloadAtlas(*it);
    // erase returns the next position; the name must be used for the unload first, since erasing
    // destroys it.
    it = loadedBG_.erase(it);
  }
}

std::vector<std::string> ZoneManager::LoadedBGNames() const { return {loadedBG_.begin(), loadedBG_.end()}; }

SpritePtr ZoneManager::GetWorldIconSprite(std::int32_t worldIndex) const {
  const WorldData* w = GetWorldData(worldIndex);
  return w ? GetWorldIconSprite(w->spriteNameIcon) : nullptr;
}

SpritePtr ZoneManager::GetWorldIconSprite(const std::string& name) const { return FromAtlas(worldIconAtlas, name); }

SpritePtr ZoneManager::GetZoneIconSprite(int zoneIndex) const {
  const ZoneData* z = GetZoneData(zoneIndex);
  return z ? FromAtlas(zoneIconAtlas, z->spriteNameIcon) : nullptr;
}

SpritePtr ZoneManager::GetJailSprite(const std::string& name) const { return FromAtlas(jailAtlas, name); }

SpritePtr ZoneManager::GetTreeSprite(const std::string& name) const { return FromAtlas(treeAtlas, name); }

void ZoneManager::UnlockNewZone(std::int32_t zoneIndex, std::int32_t worldIndex) {
  // Runs before the range check so that the last zone can be completed too: with four zones, a
  // call with 4 marks zone 3 and then returns below. The event carries the index passed in, not
  // the one marked.
  if (PlayerRecordView::MarkZoneComplete(zoneIndex - 1)) OnZoneCompleted.Invoke(zoneIndex);
  if (zoneIndex < 0 || zoneIndex >= GetNumberOfZone()) return;
  if (PlayerRecordView::HasPlayerZone(zoneIndex)) return;
  // The zone and world are recorded before the event, so listeners run against the updated record.
  PlayerRecordView::AddPlayerZone(zoneIndex);
  PlayerRecordView::UnlockWorld(worldIndex);
  OnUnlockZone.Invoke(zoneIndex);
}

std::int32_t ZoneManager::RewardCompleteZone(int zoneIndex) const {
  switch (zoneIndex) {
    case 0: return rewardCompleteZone1;
    case 1: return rewardCompleteZone2;
    case 2: return rewardCompleteZone3;
    case 3: return rewardCompleteZone4;
    default: return 0;
  }
}

}  // namespace zoomix
