/*
 * Builds a clock with a progress bar and scales the bar's fill to the share of time passed in.
 * Create assembles the objects and leaves the display hidden; ChangeTimerDisplayStatus switches
 * that child alone, so the component's own object stays active and UpdateTimer works while nothing
 * is shown.
 */
#include "game/floor/SpawnTimerIcon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/floor/FloorArt.h"

namespace zoomix {
namespace {

constexpr Vector3 kSpot(3.9f, 5.6f, 0);
constexpr int kOrder = 9500;

}  // namespace

SpawnTimerIcon* SpawnTimerIcon::Create(Transform* parent, int layer) {
  GameObject* root = GameObject::Create("SpawnTimerIcon", parent);
  SpawnTimerIcon* icon = root->AddComponent<SpawnTimerIcon>();
  GameObject* display = GameObject::Create("Display", &root->transform());
  display->transform().SetLocalPosition(kSpot);
  icon->display = display;
  GameObject* clock = GameObject::Create("Clock", &display->transform());
  clock->transform().SetLocalScale(Vector3(0.5f, 0.5f, 1));
  clock->AddComponent<SpriteRenderer>(FloorArt::Get("ICON_TIMER", 1.8f, 1.8f, Color(0.95f, 0.95f, 0.9f)))->SetSortingOrder(kOrder);
  GameObject* back = GameObject::Create("Bar", &display->transform());
  back->transform().SetLocalPosition(Vector3(0, -0.75f, 0));
  back->transform().SetLocalScale(Vector3(0.2f, 0.3f, 1));
  back->AddComponent<SpriteRenderer>(FloorArt::Get("PROGRESS_BG", 6.0f, 0.6f, Color(0.2f, 0.2f, 0.25f, 0.8f)))->SetSortingOrder(kOrder);
  GameObject* fill = GameObject::Create("Fill", &back->transform());
  SpriteRenderer* fillRenderer =
      fill->AddComponent<SpriteRenderer>(FloorArt::Get("PROGRESS_FILL", 5.8f, 0.4f, Color(0.4f, 0.85f, 0.4f)));
  fillRenderer->SetSortingOrder(kOrder + 1);
  icon->fillImage = fillRenderer;
  // The width is the sprite's own, before scaling. Fill is a child of Bar, so the bar's scale
  // applies to its offset as well.
  icon->fullWidth_ = fillRenderer->sprite() ? fillRenderer->sprite()->size().x : 1.0f;
  root->SetLayerRecursively(layer);
  display->SetActive(false);
  return icon;
}

// A total of zero or less gives an empty bar instead of a division by zero. With a width of 5.8, 3
// of 12 seconds gives f = 0.25 and an offset of -2.175, which keeps the left end of a centred
// sprite at -2.9.
void SpawnTimerIcon::UpdateTimer(float time, float totalTime) {
  const float f = totalTime > 0.0f ? std::clamp(time / totalTime, 0.0f, 1.0f) : 0.0f;
  if (f == fillAmount || !fillImage) return;
  fillAmount = f;
  // The bar empties from the right towards its left end.
  Transform& t = fillImage->transform();
  t.SetLocalScale(Vector3(f, 1, 1));
  t.SetLocalPosition(Vector3(-(1.0f - f) * fullWidth_ / 2.0f, 0, 0));
}

bool SpawnTimerIcon::Shown() const { return display && display->activeInHierarchy(); }

void SpawnTimerIcon::ChangeTimerDisplayStatus(bool value) {
  if (display) display->SetActive(value);
}

}  // namespace zoomix
