/*
 * Attaches a component's listeners to the player manager and detaches them again, waiting in a
 * coroutine while no manager exists.
 */
#include "game/state/PlayerManagerLinks.h"

#include "engine/core/Component.h"

namespace zoomix {

void PlayerManagerLinks::LinkWhenReady(Component& owner, Connect connect) {
  if (PlayerManager* pm = PlayerManager::Instance()) {
    Link(*pm, connect);
    return;
  }
  // The routine belongs to the owner, which holds these links: it ends with the owner.
  owner.StartCoroutine(WaitAndLink(this, std::move(connect)));
}

void PlayerManagerLinks::Link(PlayerManager& pm, const Connect& connect) {
  // Dropping the earlier listeners first keeps a second link from doubling them; manager_ must
  // then be set before connect runs, because Listen adds nothing without it.
  Clear();
  manager_ = Handle<PlayerManager>(&pm);
  connect(pm);
}

Routine PlayerManagerLinks::WaitAndLink(PlayerManagerLinks* links, Connect connect) {
  co_await WaitUntil{[] { return PlayerManager::Instance() != nullptr; }};
  links->Link(*PlayerManager::Instance(), connect);
}

void PlayerManagerLinks::Clear() {
  if (PlayerManager* pm = manager()) {
    for (auto& remove : removers_) remove(*pm);
  }
  removers_.clear();
  manager_ = Handle<PlayerManager>();
}

}  // namespace zoomix
