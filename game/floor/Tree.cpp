/*
 * Lets a world's tree ripen over an interval, wobble while ripe and pay out coins when tapped.
 * finishedTime is the deadline behind it all: Start sets it, RipenessCheck waits for it, and
 * Harvest passes the coin spawner a callback that renews it. Pictures, gold and interval come from
 * the world's TreeData, with the level taken from the player's record.
 */
#include "game/floor/Tree.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/catalog/ZoneManager.h"
#include "game/floor/CoinSpawner.h"
#include "game/floor/FloorArt.h"
#include "game/floor/TreeTimerManager.h"
#include "game/floor/WorldManager.h"
#include "game/state/PlayerManager.h"

namespace zoomix {
namespace {


}  // namespace

// The deadline is set before the check starts, because the coroutine compares against it. A full
// interval begins with each start.
void Tree::Start() {
  ResetTree();
  finishedTime = Clock::UtcNow() + static_cast<std::int64_t>(GetInterval() * static_cast<float>(kTicksPerSecond));
  check_ = StartCoroutine(RipenessCheck());
  if (PlayerManager* player = PlayerManager::Instance()) {
    levelListener_ = player->OnTreeLevelChanged.AddListener([this](std::int32_t world) {
      if (world == worldIndex_) ResetTree();
    });
  }
}

void Tree::OnDestroy() {
  if (PlayerManager* player = PlayerManager::Instance()) player->OnTreeLevelChanged.RemoveListener(levelListener_);
}

const TreeData* Tree::Data() const {
  const ZoneManager* zones = ZoneManager::Instance();
  const WorldManager* zone = zones ? zones->GetWorldManager(worldIndex_) : nullptr;
  const WorldData* world = zone ? zone->GetWorldData(worldIndex_) : nullptr;
  return world ? &world->treeData : nullptr;
}

// A world without a record counts as level 0. Negative levels are raised to 0 because ResetTree
// turns the result into an unsigned index.
std::int32_t Tree::TreeLevel() const {
  PlayerManager* player = PlayerManager::Instance();
  if (!player) return 0;
  for (const AccountWorldData& w : player->AccountWorldDatas()) {
    if (w.WorldId == worldIndex_) return std::max(0, w.TreeLevel);
  }
  return 0;
}

void Tree::ResetTree() {
  // The tree is tapped through the collider the world gives it; a picture's own outline would not
  // match the trunk and crown, so any outline collider on this object goes.
  const TreeData* data = Data();
  if (!spriteRenderer || !data || data->TreeSprites.empty()) return;
  // Levels beyond the last picture keep showing it: with three pictures, level 5 uses index 2. The
  // empty list was ruled out above, so size() - 1 cannot wrap around.
  const std::size_t level = std::min<std::size_t>(static_cast<std::size_t>(TreeLevel()), data->TreeSprites.size() - 1);
  const ZoneManager* zones = ZoneManager::Instance();
  SpritePtr picture = zones ? zones->GetTreeSprite(data->TreeSprites[level]) : nullptr;
  spriteRenderer->SetSprite(picture ? picture : FloorArt::Get(data->TreeSprites[level], 1.6f, 2.4f, Color(0.35f, 0.65f, 0.35f), {0.5f, 0.05f}));
  // The collider's outline becomes the sprite's rectangle multiplied by the renderer's scale, so
  // it follows a picture of another size.
  if (PolygonCollider2D* c = gameObject().GetComponent<PolygonCollider2D>()) {
    if (const SpritePtr& s = spriteRenderer->sprite()) {
      const Rect r = s->localRect();
      const Vector3 k = spriteRenderer->transform().localScale();
      c->SetPaths({{{r.x * k.x, r.y * k.y}, {r.xMax() * k.x, r.y * k.y}, {r.xMax() * k.x, r.yMax() * k.y}, {r.x * k.x, r.yMax() * k.y}}});
    }
  }
}

float Tree::GetGold() const {
  const TreeData* data = Data();
  return data ? data->GoldAt(TreeLevel()) : 0.0f;
}

// Without data the interval is 0, which makes the tree ripe at once.
float Tree::GetInterval() const {
  const TreeData* data = Data();
  return data ? data->Interval : 0.0f;
}

// This also refreshes isFull, which Wobble reads, so the flag is as fresh as the last call.
bool Tree::IsFullCondition() {
  isFull = Clock::UtcNow() >= finishedTime;
  return isFull;
}

Routine Tree::RipenessCheck() {
  // Sleeps until the ripening time, looking again at least every second: the deadline is on the
  // wall clock, which runs on while the game is paused or the clock is set.
  while (!IsFullCondition()) {
    // With 2.5 seconds left the waits are 1, 1 and about 0.5 seconds. The lower bound covers a
    // deadline that passes between the two clock readings.
    const double left = static_cast<double>(finishedTime - Clock::UtcNow()) / static_cast<double>(kTicksPerSecond);
    co_await WaitForSeconds{static_cast<float>(std::clamp(left, 0.0, 1.0))};
  }
  // Ripe: it wobbles while it stays ripe, when its world is on screen (nobody sees it otherwise).
  while (IsFullCondition()) {
    if (!OnScreen()) {
      co_await WaitForSeconds{kOffScreenLook};
      continue;
    }
    Wobble();
    co_await WaitForSeconds{kWobbleSeconds};
  }
}

bool Tree::OnScreen() const { return Camera::MainShows(gameObject().layer()); }

// The punch lasts as long as the wait that follows it in RipenessCheck, so one wobble ends about
// when the next begins.
void Tree::Wobble() {
  if (!isFull || !spriteRenderer) return;
  wobble_ = Tweens::PunchScale(spriteRenderer->transform(), Vector3(-0.1f, -0.1f, -0.1f), kWobbleSeconds, 0, 1.0f);
}

bool Tree::Harvest() {
  if (!IsFullCondition()) return false;
  Handle<Tree> self(this);
  const Vector3 p = transform().position();
  // The new deadline is written before the check restarts, or the fresh coroutine would find the
  // tree still ripe. The old check is stopped so that two do not wobble it together. The handle
  // covers a tree destroyed before the callback runs.
  auto again = [self] {
    Tree* t = self.Get();
    if (!t) return;
    t->finishedTime = Clock::UtcNow() + static_cast<std::int64_t>(t->GetInterval() * static_cast<float>(kTicksPerSecond));
    t->isFull = false;
    if (t->check_) t->StopCoroutine(t->check_);
    t->check_ = t->StartCoroutine(t->RipenessCheck());
  };
  if (CoinSpawner* coins = CoinSpawner::Instance()) {
    coins->SpawnCoin(worldIndex_, Vector2(p.x, p.y + 2.5f), GetGold(), again);
  } else {
    // Without a coin spawner nothing would call back, so the next interval starts right here.
    again();
  }
  return true;
}

// A tap on an unripe tree shows the timer instead, as Harvest returns false before changing the
// deadline.
void Tree::OnPointerUp(const PointerEventData& /*e*/) {
  if (Harvest()) return;
  if (TreeTimerManager* timer = TreeTimerManager::Instance()) timer->StartTimer(worldIndex_, this);
}

}  // namespace zoomix
