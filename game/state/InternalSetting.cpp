/*
 * Keeps a single settings object alive across scenes; a duplicate returns from Awake before it is
 * marked to survive.
 */
#include "game/state/InternalSetting.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace zoomix {

void InternalSetting::Awake() {
  if (!ClaimInstance(DuplicateRemoval::GameObject)) return;
  DontDestroyOnLoad(&gameObject());
}

void InternalSetting::Start() { Engine::SetTargetFrameRate(kTargetFrameRate); }

void InternalSetting::OnDestroy() { ReleaseInstance(); }

}  // namespace zoomix
