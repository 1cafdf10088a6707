/*
 * Gives each audio enumeration value its text id, through one table per enumeration whose
 * positions must match the enumeration's numeric values.
 */
#include "game/audio/AudioIds.h"

namespace zoomix {
namespace {

// N is deduced from the table, so the bounds follow its length. For the seven MYBGM names, 6 gives
// "INTROBGM4" and 7 gives "", never null.
template <int N, class E>
const char* Pick(const char* const (&names)[N], E value) {
  const int i = static_cast<int>(value);
  return i >= 0 && i < N ? names[i] : "";
}

}  // namespace

const char* Name(MYTRACKTYPE value) {
  static const char* const names[] = {"BGM",     "LOADINGBGM", "ANIMALTAP", "BLADEDOWN",   "BLADEUP",   "FIREDOWN",
                                      "FIREUP",  "ICEDOWN",    "ICEUP",     "THUNDERDOWN", "THUNDERUP", "MATCHANIMAL",
                                      "SFX",     "JAILDROP",   "BASKETDROP", "OWLFLY"};
  return Pick(names, value);
}

// AudioManager::GetZoneBGM casts zones 0 to 2 straight to MYBGM, so the first three entries must
// stay the zone pieces.
const char* Name(MYBGM value) {
  static const char* const names[] = {"BGM1", "BGM2", "BGM3", "INTROBGM1", "INTROBGM2", "INTROBGM3", "INTROBGM4"};
  return Pick(names, value);
}

const char* Name(MYLOADINGBGM value) {
  static const char* const names[] = {"LOADINGBGM1", "LOADINGBGM2", "LOADINGBGM3"};
  return Pick(names, value);
}

const char* Name(MYSFX value) {
  static const char* const names[] = {"BUTTON",         "BUYANIMAL",     "BUYUPGRADE", "ACHIVEMENTREWARD",
                                      "LUCKYWHEELREWARD", "IDLECOIN",    "IDLECOINCOUNTUP", "INTROTAP",
                                      "LUCKYWHEEL",     "LUCKYWHEELSTOP", "OPENBASKET", "SHOWCASE",
                                      "INTRO_FIRE_UP",  "INTRO_FIRE_DOWN", "DIAMONDPOP"};
  return Pick(names, value);
}

// AudioManager both registers and selects its mixer snapshots by these names.
const char* Name(AudioSnapshot value) {
  static const char* const names[] = {"NONE", "Unmute", "Mute"};
  return Pick(names, value);
}

}  // namespace zoomix
