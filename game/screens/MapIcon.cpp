/*
 * Drives the pulse and the look of the map icons: Update checks the badge on every frame and,
 * while anim is set, starts one scale punch at a time. The loop flag is the handshake: it drops
 * when a punch starts and rises again when that tween completes or is killed.
 */
#include "game/screens/MapIcon.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/SpawnManager.h"

namespace zoomix {

void MapIcon::Update() {
  UpdateBadge();
  if (!anim || !loop) return;
  loop = false;
  // The tween may outlive the icon, so its callbacks go through a handle and do nothing once the
  // icon is gone.
  Handle<MapIcon> self(this);
  Tweens::PunchScale(transform(), Vector3(scaleDelta, scaleDelta, scaleDelta), duration, virato, elastic)
      .OnComplete([self] {
        if (MapIcon* icon = self.Get()) icon->loop = true;
      })
      .OnKill([self] {
        if (MapIcon* icon = self.Get()) icon->loop = true;
      });
}

void MapIcon::SetPicture(SpritePtr sprite) {
  if (!iconImage || !sprite) return;
  iconImage->SetSprite(std::move(sprite));
  iconImage->SetPreserveAspect(true);
}

void WorldIcon::SelectedIcon(bool selected) {
  selected_ = selected;
  if (iconImage) iconImage->SetColor(Color(1, 1, 1, selected ? 1.0f : 140.0f / 255.0f));
}

void WorldIcon::StartAnimation() {
  SelectedIcon(true);
  anim = true;
}

void WorldIcon::StopAnimation() {
  SelectedIcon(false);
  anim = false;
  // The pulse stops where it is and the icon takes its rest size again.
  Tweens::Kill(&transform());
  // Must follow the kill, as a live punch would go on writing the scale.
  transform().SetLocalScale(Vector3(1, 1, 1));
}

void WorldIcon::UpdateBadge() {
  const SpawnManager* spawns = SpawnManager::Instance();
  // Leaving before the cache below is written means the badge is still checked later, once a
  // SpawnManager exists.
  if (!spawns || !full) return;
  // Asked every frame: looked at again only once the population or its limit may have moved.
  const ZoneManager* zones = ZoneManager::Instance();
  const std::int64_t limit = zones ? zones->populationLimit : -1;
  const std::uint64_t stamp = SpawnManager::populationStamp();
  if (badgeChecked_ && stamp == badgeStamp_ && limit == badgeLimit_ && worldIndex == badgeWorld_) return;
  badgeChecked_ = true;
  badgeStamp_ = stamp;
  badgeLimit_ = limit;
  badgeWorld_ = worldIndex;
  const bool isFull = !spawns->IsWorldFree(worldIndex, 0);
  if (full->activeSelf() != isFull) full->SetActive(isFull);
}

}  // namespace zoomix
