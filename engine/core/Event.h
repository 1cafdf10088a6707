// Event<Args...>: a list of listeners called in the order they were added. AddListener returns an
// id for RemoveListener. Removing (or adding) listeners while the event is being invoked is safe:
// a removed listener is not called again, one added during Invoke is first called next time.
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace zoomix {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener fn) {
    const ListenerId id = ++nextId_;
    entries_.push_back(Entry{id, std::move(fn), true});
    return id;
  }

  void RemoveListener(ListenerId id) {
    for (auto& e : entries_) {
      if (e.id == id) e.alive = false;
    }
    Compact();
  }

  void RemoveAllListeners() {
    for (auto& e : entries_) e.alive = false;
    Compact();
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.alive ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++invoking_;
    const std::size_t count = entries_.size();  // listeners added during Invoke wait for the next one
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
      if (!entries_[i].alive) continue;
      Listener fn = entries_[i].fn;  // a copy: the listener may remove itself or clear the event
      fn(args...);
    }
    --invoking_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id = 0;
    Listener fn;
    bool alive = true;
  };

  void Compact() {
    if (invoking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
  }

  std::vector<Entry> entries_;
  ListenerId nextId_ = 0;
  int invoking_ = 0;
};

}  // namespace zoomix
