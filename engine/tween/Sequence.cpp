/*
 * Builds a sequence's timeline by moving waiting tweens out of the manager and into the sequence's
 * body. Append and Join only pick a start time and pass it to Insert, which does the transfer.
 * Each change copies the body's length into the state, because the state turns time into progress
 * with its own duration and the body turns it back with its copy.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tween/SequenceBody.h"
#include "engine/tween/TweenManager.h"

namespace zoomix {

namespace {

// The sequence's body, or nullptr (with a warning) when it cannot take more steps.
SequenceBody* OpenBody(TweenState* s) {
  if (!s || !s->isSequence) return nullptr;
  if (s->begun) {
    Log::Warning("Sequence: steps cannot be added once it has started; ignored");
    return nullptr;
  }
  return static_cast<SequenceBody*>(s->body.get());
}

}  // namespace

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  SequenceBody* body = OpenBody(State());
  if (!body) return *this;
  // Reached only when the sequence is open, so a refused tween stays with the manager and plays by
  // itself. A tween already nested is refused too, as it is no longer in the manager's lists.
  std::unique_ptr<TweenState> child = TweenManager::Get().TakeForNesting(tween.id());
  if (!child) {
    Log::Warning("Sequence: only a tween that has not started can be added; ignored");
    return *this;
  }
  // The manager follows parent to the outermost tween, which is how Kill or Complete on the
  // child's handle ends the whole sequence.
  child->parent = State();
  body->AddTween(std::max(0.0f, atSeconds), std::move(child));
  State()->duration = body->Duration();
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  if (SequenceBody* body = OpenBody(State())) return Insert(body->AppendTime(), tween);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  // Callbacks and intervals leave this start time alone, so Join after AppendInterval still lines
  // up with the last added tween.
  if (SequenceBody* body = OpenBody(State())) return Insert(body->LastStartTime(), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (SequenceBody* body = OpenBody(State())) {
    body->AddInterval(seconds);
    State()->duration = body->Duration();
  }
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (SequenceBody* body = OpenBody(State())) return InsertCallback(body->AppendTime(), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (SequenceBody* body = OpenBody(State())) {
    body->AddCallback(std::max(0.0f, atSeconds), std::move(fn));
    State()->duration = body->Duration();
  }
  return *this;
}

}  // namespace zoomix
