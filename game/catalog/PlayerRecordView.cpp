/*
 * Holds the pointer to the current view in a function-local static, null until SetCurrent; nothing
 * here deletes it.
 */
#include "game/catalog/PlayerRecordView.h"

namespace zoomix {
namespace {

PlayerRecordView*& Slot() {
  static PlayerRecordView* current = nullptr;
  return current;
}

}  // namespace

PlayerRecordView* PlayerRecordView::Current() { return Slot(); }

void PlayerRecordView::SetCurrent(PlayerRecordView* view) { Slot() = view; }

}  // namespace zoomix
