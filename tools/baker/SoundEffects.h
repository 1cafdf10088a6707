// SoundEffects: every sound effect of the game, by track and id. Track "SFX" holds the MYSFX ids;
// the random tracks (ANIMALTAP, BLADEUP, BLADEDOWN, FIREUP, FIREDOWN, ICEUP, ICEDOWN, THUNDERUP,
// THUNDERDOWN, MATCHANIMAL, JAILDROP, BASKETDROP, OWLFLY) hold numbered variants (ANIMALTAP1 ...).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "tools/baker/Synth.h"

namespace bake {

struct SoundRecipe {
  std::string track;
  std::string id;  // also the file name: sounds/<id>.wav
  std::function<Buffer()> make;
};

std::vector<SoundRecipe> EffectList();

}  // namespace bake
