// WorldSwitcher: the floor's camera and the move from one world to another. All worlds stand at one
// place, each on its own render layer; the camera shows one world by including that layer. A switch
// zooms the camera in by whole units per fixed step, shows the new world at the narrowest point and
// zooms out again. ChangeWorld is the main screen's request (ignored while a switch runs). The main
// screen listens to the events to show the map button and the timer of the zone on screen.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class Camera;

class WorldSwitcher : public Component, public Singleton<WorldSwitcher> {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  int minOrthographicSize = 3;
  int maxOrthographicSize = 10;
  Camera* cam = nullptr;
  int defaultMask = 0;
  int currentMask = 0;

  bool Transitioning() const { return transitioning_; }
  // The main screen's world change: ignored while a switch runs or when the world is on screen.
  void ChangeWorld(std::int32_t worldIndex);
  void SwitchWorld(std::int32_t worldIndex);
  void SetCameraRenderLayer(std::int32_t worldIndex);
  // Shows only the delivery timer of that zone (the main screen's EnableSpawnTimerIcon).
  void EnableSpawnTimerIcon(std::int32_t zoneIndex);

  Event<bool> OnEnableMapButton;
  Event<std::int32_t> OnSpawnTimerZoneChanged;
  Event<std::int32_t> OnWorldShown;

 private:
  Routine ZoomIn(std::int32_t worldIndex);
  Routine ZoomOut();
  Routine WaitForZones();
  void FitCamera();

  bool transitioning_ = false;
  int fittedWidth_ = 0;
  int fittedHeight_ = 0;
  ListenerId resizedListener_ = 0;
};

}  // namespace zoomix
