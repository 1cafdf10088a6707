// PlayerManagerRecordView: the catalogues' view of the record (PlayerRecordView), answered from the
// running PlayerManager. One view lives for the whole run and looks the manager up on every call,
// so it never outlives the record it reads: without a player manager it answers like no record.
#pragma once

namespace zoomix {

class PlayerRecordView;

// The view; PlayerManager hands it to the catalogues (PlayerRecordView::SetCurrent) when created.
PlayerRecordView& PlayerManagerRecordView();

}  // namespace zoomix
