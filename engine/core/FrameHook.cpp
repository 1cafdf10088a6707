#include "engine/core/FrameHook.h"

#include <memory>
#include <utility>

namespace zoomix {

// Lives inside the engine's callback: when the engine drops the callback the last copy of the
// token goes with it and tells the hook.
struct FrameHook::Token {
  explicit Token(FrameHook& hook) : owner(&hook) {}
  Token(const Token&) = delete;
  Token& operator=(const Token&) = delete;
  ~Token() {
    owner->registered_ = false;
    if (owner->onDropped_) owner->onDropped_();
  }
  FrameHook* owner = nullptr;
};

FrameHook::FrameHook(FramePhase phase, int order, std::function<void()> step, std::function<void()> onDropped)
    : phase_(phase), order_(order), step_(std::move(step)), onDropped_(std::move(onDropped)) {}

void FrameHook::Ensure() {
  if (registered_) return;
  registered_ = true;
  auto token = std::make_shared<Token>(*this);
  Engine::AddFrameCallback(phase_, [token, this] { step_(); }, order_);
}

}  // namespace zoomix
