// InternalSetting: app-wide settings applied once for the whole run. A single instance that
// survives scene changes (a second one removes its object); at start it sets the frame rate.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace zoomix {

class InternalSetting : public Component, public Singleton<InternalSetting> {
 public:
  static constexpr int kTargetFrameRate = 60;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace zoomix
