/*
 * Owns the floor's camera and moves it between worlds by changing its culling mask. ChangeWorld
 * checks a request and starts ZoomIn, which swaps the layer through SetCameraRenderLayer at the
 * narrowest point and then awaits ZoomOut. SetCameraRenderLayer also updates the current world
 * index shared through the ZoneManager, and tells listeners. The first world is shown by
 * WaitForZones, since the zones may not exist yet when this component starts.
 */
#include "game/floor/WorldSwitcher.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneSetup.h"
#include "engine/render/Screen.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/AnimalSpawner.h"
#include "game/floor/SpawnTimerIcon.h"
#include "game/floor/World.h"
#include "game/floor/WorldManager.h"

namespace zoomix {

void WorldSwitcher::Awake() {
  if (!ClaimInstance()) return;
  // Only a camera made here has the world layers cleared from its mask; one assigned beforehand
  // keeps its own.
  if (!cam) {
    cam = SceneSetup::CreateMainCamera(static_cast<float>(maxOrthographicSize), Vector3(0, 0, -10),
                                       Color(0.42f, 0.70f, 0.95f));
    // The world layers are added one at a time; the rest of the mask stays.
    int mask = cam->cullingMask();
    for (int layer = ZoneManager::kFirstWorldLayer; layer < ZoneManager::kFirstWorldLayer + ZoneManager::kWorldLayerCount; ++layer) {
      mask &= ~(1 << layer);
    }
    cam->SetCullingMask(mask);
  }
  FitCamera();
}

void WorldSwitcher::OnDestroy() {
  // The listener captures this object, so it must not outlive it. Zero means none was added.
  if (resizedListener_) Screen::resized().RemoveListener(resizedListener_);
  OnEnableMapButton.RemoveAllListeners();
  OnSpawnTimerZoneChanged.RemoveAllListeners();
  OnWorldShown.RemoveAllListeners();
  ReleaseInstance();
}

void WorldSwitcher::Start() {
  // Saved before a world layer is added: each switch starts from this mask, and a world layer
  // caught in it would stay visible in every other world.
  defaultMask = cam ? cam->cullingMask() : 0;
  StartCoroutine(WaitForZones());
  // The camera is fitted again after a resize: the frame hook waits for one.
  resizedListener_ = Screen::resized().AddListener([this](int, int) { ResumeUpdate(); });
}

void WorldSwitcher::Update() {
  if (Screen::width() != fittedWidth_ || Screen::height() != fittedHeight_) FitCamera();
  // Runs once and sleeps again until a resize wakes it.
  PauseUpdate();
}

void WorldSwitcher::FitCamera() {
  fittedWidth_ = Screen::width();
  fittedHeight_ = Screen::height();
  if (!cam || fittedWidth_ <= 0 || fittedHeight_ <= 0) return;
  // The 9:16 picture inside the safe area, as a fraction of the screen so it follows resizes.
  const Rect box = SceneSetup::LetterboxRect(Screen::safeArea());
  const float w = static_cast<float>(fittedWidth_), h = static_cast<float>(fittedHeight_);
  // On a screen 1920 wide, a box 607.5 wide becomes a width of about 0.316.
  cam->SetRect(Rect{box.x / w, box.y / h, box.width / w, box.height / h});
}

Routine WorldSwitcher::WaitForZones() {
  co_await WaitUntil{[] {
    const ZoneManager* zones = ZoneManager::Instance();
    return zones && !zones->ZoneList().empty();
  }};
  const ZoneManager* zones = ZoneManager::Instance();
  SetCameraRenderLayer(zones->currentWorldIndex);
  // Needed explicitly: SetCameraRenderLayer switches the icons only when the zone changes, and
  // here the old and new world are the same.
  EnableSpawnTimerIcon(zones->GetZoneIndexOfWorld(zones->currentWorldIndex));
}

void WorldSwitcher::ChangeWorld(std::int32_t worldIndex) {
  if (transitioning_) return;
  const ZoneManager* zones = ZoneManager::Instance();
  if (!zones || zones->GetWorldManager(worldIndex) == nullptr) return;
  // Set before the routine starts to block further requests; ZoomOut clears it at the end, and an
  // exit before that has to clear it itself.
  transitioning_ = true;
  if (zones->GetCurrentWorldIndex() == worldIndex) {
    transitioning_ = false;
    return;
  }
  StartCoroutine(ZoomIn(worldIndex));
}

// Skips ChangeWorld's checks and does not set the switching flag, so the caller must pass an
// existing world and start it only when no switch is running.
void WorldSwitcher::SwitchWorld(std::int32_t worldIndex) { StartCoroutine(ZoomIn(worldIndex)); }

Routine WorldSwitcher::ZoomIn(std::int32_t worldIndex) {
  // From 10 to 3 takes seven fixed steps, and ZoomOut takes seven more.
  while (cam && cam->orthographicSize() > static_cast<float>(minOrthographicSize)) {
    cam->SetOrthographicSize(cam->orthographicSize() - 1.0f);
    co_await WaitForFixedUpdate{};
  }
  SetCameraRenderLayer(worldIndex);
  co_await ZoomOut();
}

Routine WorldSwitcher::ZoomOut() {
  while (cam && cam->orthographicSize() < static_cast<float>(maxOrthographicSize)) {
    cam->SetOrthographicSize(cam->orthographicSize() + 1.0f);
    co_await WaitForFixedUpdate{};
  }
  transitioning_ = false;
}

void WorldSwitcher::SetCameraRenderLayer(std::int32_t worldIndex) {
  ZoneManager* zones = ZoneManager::Instance();
  if (!zones || !cam) return;
  // Keeps the shift within the mask's 32 bits; the unsigned shift below also allows layer 31.
  const int layer = zones->GetRenderLayer(worldIndex) % 32;
  currentMask = static_cast<int>(static_cast<unsigned>(defaultMask) | (1u << layer));
  cam->SetCullingMask(currentMask);
  // Must be read before currentWorldIndex is overwritten, or a change of zone would go unnoticed.
  const int oldZone = zones->GetZoneIndexOfWorld(zones->currentWorldIndex);
  const int newZone = zones->GetZoneIndexOfWorld(worldIndex);
  if (newZone != oldZone) EnableSpawnTimerIcon(newZone);
  zones->currentWorldIndex = worldIndex;
  if (WorldManager* zone = zones->GetWorldManager(worldIndex)) {
    if (World* world = zone->GetWorld(worldIndex)) world->EnsureBackground();
  }
  // Sent last, so listeners find the mask, the world index and the timer icons already updated. In
  // a switch the zoom out is still to come.
  OnWorldShown.Invoke(worldIndex);
}

void WorldSwitcher::EnableSpawnTimerIcon(std::int32_t zoneIndex) {
  const ZoneManager* zones = ZoneManager::Instance();
  if (!zones) return;
  for (WorldManager* zone : zones->ZoneList()) {
    if (zone && zone->animalSpawner && zone->animalSpawner->timerIcon) {
      // Each icon is told its state, on for the matching zone and off for the others, so no
      // earlier one stays lit.
      zone->animalSpawner->timerIcon->ChangeTimerDisplayStatus(zone->zoneIndex == zoneIndex);
    }
  }
  OnSpawnTimerZoneChanged.Invoke(zoneIndex);
}

}  // namespace zoomix
