// The audio enumerations. Their value names are the ids of the sound table: a track is found by
// its MYTRACKTYPE name, a sound of track "SFX" by its MYSFX name, and so on. Name() gives that id.
#pragma once

namespace zoomix {

enum class MYTRACKTYPE {
  BGM = 0,
  LOADINGBGM = 1,
  ANIMALTAP = 2,
  BLADEDOWN = 3,
  BLADEUP = 4,
  FIREDOWN = 5,
  FIREUP = 6,
  ICEDOWN = 7,
  ICEUP = 8,
  THUNDERDOWN = 9,
  THUNDERUP = 10,
  MATCHANIMAL = 11,
  SFX = 12,
  JAILDROP = 13,
  BASKETDROP = 14,
  OWLFLY = 15,
};
inline constexpr int kTrackTypeCount = 16;

// Sound ids in track "BGM".
enum class MYBGM { BGM1 = 0, BGM2 = 1, BGM3 = 2, INTROBGM1 = 3, INTROBGM2 = 4, INTROBGM3 = 5, INTROBGM4 = 6 };
inline constexpr int kBgmCount = 7;

// Sound ids in track "LOADINGBGM".
enum class MYLOADINGBGM { LOADINGBGM1 = 0, LOADINGBGM2 = 1, LOADINGBGM3 = 2 };
inline constexpr int kLoadingBgmCount = 3;

// Sound ids in track "SFX".
enum class MYSFX {
  BUTTON = 0,
  BUYANIMAL = 1,
  BUYUPGRADE = 2,
  ACHIVEMENTREWARD = 3,
  LUCKYWHEELREWARD = 4,
  IDLECOIN = 5,
  IDLECOINCOUNTUP = 6,
  INTROTAP = 7,
  LUCKYWHEEL = 8,
  LUCKYWHEELSTOP = 9,
  OPENBASKET = 10,
  SHOWCASE = 11,
  INTRO_FIRE_UP = 12,
  INTRO_FIRE_DOWN = 13,
  DIAMONDPOP = 14,
};
inline constexpr int kSfxCount = 15;

// The two mixer states of the global mute (NONE until the first switch).
enum class AudioSnapshot { NONE = 0, Unmute = 1, Mute = 2 };

// The value's name as written in the enumeration ("" for a value outside it).
const char* Name(MYTRACKTYPE value);
const char* Name(MYBGM value);
const char* Name(MYLOADINGBGM value);
const char* Name(MYSFX value);
const char* Name(AudioSnapshot value);

}  // namespace zoomix
