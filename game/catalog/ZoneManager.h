// ZoneManager: the zone table of the gameplay scene and the look-ups by global world index and
// zone index. Reads "zoneData" at start, lists the drawing layers of the worlds, and holds the
// zoo-wide settings (population limit, zone rewards). The world objects (one WorldManager per zone,
// in ZoneList) are built by the zoo floor once the record exists; until then ZoneList is empty and
// GetWorldManager gives nullptr. Reached through Instance(); Load/LoadFromText work without a scene.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "game/catalog/ZoneData.h"

namespace zoomix {

class GameObject;
class WorldManager;
class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

class ZoneManager : public Component, public Singleton<ZoneManager> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Reads "zoneData"; throws ContentError naming resource, element and key.
  void Load();
  void LoadFromText(const std::string& zoneDataJson);

  const std::vector<ZoneData>& ZoneDatas() const { return zoneDatas_; }
  // One per zone in zone order once the floor has built them; empty before.
  std::vector<WorldManager*>& ZoneList() { return zoneList_; }
  const std::vector<WorldManager*>& ZoneList() const { return zoneList_; }

  // The zone's WorldManager holding the world, nullptr when no zone holds it or none is built yet.
  WorldManager* GetWorldManager(std::int32_t worldIndex) const;
  // Position of the zone that holds the world, -1 if none.
  int GetZoneIndexOfWorld(std::int32_t worldIndex) const;
  int GetNumberOfZone() const { return static_cast<int>(zoneDatas_.size()); }
  // The world of that global index, nullptr if no zone holds it.
  const WorldData* GetWorldData(std::int32_t worldIndex) const;
  const ZoneData* GetZoneData(int zoneIndex) const;
  // Worlds of all zones.
  int GetNumberOfWorld() const;

  int GetCurrentWorldIndex() const { return currentWorldIndex; }

  // Drawing layers of the worlds: the names containing "World" among layers 8..31, ascending, so
  // world k is drawn on the k-th of them. `layerNames[n]` is the name of layer n.
  void BuildLayerList(const std::vector<std::string>& layerNames);
  // The project's layer names (the engine numbers layers 0..31 and keeps no names): "Default" on
  // 0, "UI" on 5, and one layer per world, world k on layer 8 + k named "World" + k, for the
  // kWorldLayerCount worlds the backgrounds "BG1".."BG15" can dress. Layers 23..31 stay unnamed.
  static constexpr int kFirstWorldLayer = 8;
  static constexpr int kWorldLayerCount = 15;
  static std::vector<std::string> DefaultLayerNames();
  const std::vector<std::string>& listLayers() const { return listLayers_; }
  // The layer named listLayers[worldIndex]; the index is clamped to the list, so a world index from
  // a record ahead of the table uses the last world layer (0 while no layer is listed).
  int GetRenderLayer(std::int32_t worldIndex) const;
  void SetAnimalLayer(GameObject* obj, std::int32_t worldIndex) const;
  static void SetLayerRecursively(GameObject* obj, int layer);

  // Pictures by name. Atlas names are scene settings; an empty one searches every loaded atlas.
  // Every look-up gives nullptr on any failure (world, zone or picture missing).
  //
  // Backgrounds are one picture per world, each a page of its own in the assets folder
  // worldBGPath (<worldBGPath>/<name>.json). A background is read when it is first asked for (its
  // world is shown) and kept, so memory grows with the worlds the player has seen, not with the
  // game; ReleaseBGSpritesOutsideZone lets go of the worlds of the other zones. A picture still
  // held by a renderer stays drawable: it shares its page, freed when the last holder lets go.
  SpritePtr GetBGSprite(const std::string& name) const;
  void ReleaseBGSpritesOutsideZone(int zoneIndex);
  // The backgrounds read and kept now, by name.
  std::vector<std::string> LoadedBGNames() const;
  SpritePtr GetWorldIconSprite(std::int32_t worldIndex) const;
  SpritePtr GetWorldIconSprite(const std::string& name) const;
  SpritePtr GetZoneIconSprite(int zoneIndex) const;
  SpritePtr GetJailSprite(const std::string& name) const;
  // A tree picture of the Props atlas by the name the zone table gives (TREE<zone>_<level>).
  SpritePtr GetTreeSprite(const std::string& name) const;
  std::string worldIconAtlas;
  std::string jailAtlas;
  std::string zoneIconAtlas;
  std::string treeAtlas = "Props";

  // Scene settings with their construction defaults.
  std::int32_t populationLimit = 16;
  std::int32_t rewardCompleteZone1 = 50;
  std::int32_t rewardCompleteZone2 = 100;
  std::int32_t rewardCompleteZone3 = 150;
  std::int32_t rewardCompleteZone4 = 200;
  std::int32_t currentWorldIndex = 0;
  std::int32_t numberOfWorld = 15;
  std::string worldBGPath = "backgrounds";
  // Diamonds for completing zone 0..3; 0 for any later zone.
  std::int32_t RewardCompleteZone(int zoneIndex) const;

  // Opens a zone when a zone's last jail has been broken: marks the zone before it complete (its
  // cut-scene, OnZoneCompleted), and unless the zone is beyond the table or already open, adds its
  // record, opens worldIndex and raises OnUnlockZone (the floor shows the zone, the main screen
  // switches to it, the power-up shop marks it).
  void UnlockNewZone(std::int32_t zoneIndex, std::int32_t worldIndex);

  Event<std::int32_t> OnUnlockZone;
  // Zone index whose cut-scene is due (the gallery plays it and marks its notification).
  Event<std::int32_t> OnZoneCompleted;

 private:
  std::vector<ZoneData> zoneDatas_;
  std::vector<WorldManager*> zoneList_;
  std::vector<std::string> listLayers_;
  std::vector<int> layerNumbers_;  // parallel to listLayers_
  mutable std::set<std::string, std::less<>> loadedBG_;   // read through GetBGSprite, still kept
  mutable std::set<std::string, std::less<>> missingBG_;  // failed once: not read or logged again
};

}  // namespace zoomix
