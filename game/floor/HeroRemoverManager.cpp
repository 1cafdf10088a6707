/*
 * Keeps removal effects ready for reuse, building them in Start and handing them out by activating
 * them. An object's own active flag is the only mark of being in use, so there is no separate list
 * of free effects. Callers take one with GetFromPool, place it themselves, and give it back with
 * BackToPool.
 */
#include "game/floor/HeroRemoverManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/floor/AnimationRemover.h"
#include "game/floor/FloorArt.h"

namespace zoomix {
namespace {
constexpr Vector3 kParked(-30.0f, -30.0f, 0.0f);
constexpr float kGlowScale = 0.9f;
}  // namespace

void HeroRemoverManager::Awake() { ClaimInstance(DuplicateRemoval::Component); }

void HeroRemoverManager::Start() {
  while (static_cast<int>(heroRemoverPool.size()) < kPoolSize) Add();
}

void HeroRemoverManager::OnDestroy() { ReleaseInstance(); }

GameObject* HeroRemoverManager::Template(Transform* parent) {
  GameObject* go = GameObject::Create("HeroRemover", parent);
  AnimationRemover* remover = go->AddComponent<AnimationRemover>();
  GameObject* glow = GameObject::Create("Glow", &go->transform());
  glow->transform().SetLocalScale(Vector3(kGlowScale, kGlowScale, 1));
  remover->glow = glow->AddComponent<SpriteRenderer>(FloorArt::Get("REMOVER", 2.6f, 2.6f, Color(1.0f, 0.95f, 0.6f, 0.6f)));
  remover->sprite = go->AddComponent<SpriteRenderer>();
  return go;
}

void HeroRemoverManager::Add() {
  GameObject* go = Template(&transform());
  // Numbered by the size before the push, so the first effect is 0.
  go->SetName("HeroRemover " + std::to_string(heroRemoverPool.size()));
  go->transform().SetPosition(kParked);
  go->SetActive(false);
  heroRemoverPool.push_back(go);
}

GameObject* HeroRemoverManager::GetFromPool() {
  for (GameObject* go : heroRemoverPool) {
    // An effect switched off by other means than BackToPool also counts as free and may be handed
    // out again.
    if (go && !go->activeSelf()) {
      go->SetActive(true);
      return go;
    }
  }
  // Every effect is playing (more heroes at once than the pool holds): one more, never none.
  Add();
  Log::Info("Hero remover pool grew to " + std::to_string(heroRemoverPool.size()) + " effects");
  GameObject* go = heroRemoverPool.back();
  // The new effect comes out of Add inactive and parked, so it must be activated here, or the next
  // call would hand out the same one.
  go->SetActive(true);
  return go;
}

void HeroRemoverManager::BackToPool(GameObject& go) {
  go.SetActive(false);
  go.transform().SetPosition(kParked);
}

}  // namespace zoomix
