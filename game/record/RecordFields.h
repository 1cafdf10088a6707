// RecordFields: how a record of the save file names its JSON keys once. Every record type has a
// static `Fields(self, visit)` that calls `visit(key, member)` for each field, in file order; the
// root record also says whether the key must be there (`FieldUse::Required`). The reader
// (PlayerParse.cpp) and the writer (PlayerSerialize.cpp) both walk that one list, so a new field
// is named in one place and cannot be read under one key and written under another.
//
//   struct TreeSave {
//     std::int32_t Level = 0;
//     template <class Self, class Visit>
//     static void Fields(Self& self, Visit&& visit) { visit("Level", self.Level); }
//   };
#pragma once

namespace zoomix {

// A required key missing (or of the wrong type) makes the whole record unreadable; an optional one
// missing keeps the member's default.
enum class FieldUse { Required, Optional };

}  // namespace zoomix
