// PlayerManagerLinks: the listeners one component keeps on the player manager's events. They are
// linked as soon as a player manager exists (at once, or from a routine of the component that
// waits frame by frame for one) and removed together when the component clears them or goes away;
// listeners on a manager that is already gone are simply forgotten with it.
//
//   void UIManager::Awake() {
//     links_.LinkWhenReady(*this, [this](PlayerManager&) {
//       links_.Listen(&PlayerManager::OnGoldChanged, [this](float gold) { ... });
//     });
//   }
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/state/PlayerManager.h"

namespace zoomix {

class Component;

class PlayerManagerLinks {
 public:
  using Connect = std::function<void(PlayerManager&)>;

  PlayerManagerLinks() = default;
  ~PlayerManagerLinks() { Clear(); }
  PlayerManagerLinks(const PlayerManagerLinks&) = delete;
  PlayerManagerLinks& operator=(const PlayerManagerLinks&) = delete;

  // Calls `connect` with the running player manager now, or, when there is none yet, from a routine
  // of `owner` as soon as one exists. `connect` adds its listeners through Listen.
  void LinkWhenReady(Component& owner, Connect connect);

  // Adds `fn` to one event of the linked manager; nothing without one.
  template <class... Args, class Fn>
  void Listen(Event<Args...> PlayerManager::*event, Fn&& fn) {
    PlayerManager* pm = manager();
    if (!pm) return;
    const ListenerId id = (pm->*event).AddListener(std::forward<Fn>(fn));
    removers_.push_back([event, id](PlayerManager& m) { (m.*event).RemoveListener(id); });
  }

  // The linked manager; nullptr before linking and once it is gone.
  PlayerManager* manager() const { return manager_.Get(); }
  // Removes every listener (when the manager still exists) and unlinks.
  void Clear();

 private:
  void Link(PlayerManager& pm, const Connect& connect);
  static Routine WaitAndLink(PlayerManagerLinks* links, Connect connect);

  Handle<PlayerManager> manager_;
  std::vector<std::function<void(PlayerManager&)>> removers_;
};

}  // namespace zoomix
