// Music: renders a piece of assets/music/scores.json into a seamless loop. The score gives the
// key, mode, tempo, chord progression and lead rhythm per 8-bar section; the melody is composed
// from them deterministically (chord tones on strong beats, scale steps between, a motif that
// returns, a cadence on the tonic), then lead, second lead, arpeggio, bass, pad and drums are
// synthesised. The loop is rendered twice with the reverb running through and the second pass
// kept, so reverb tails wrap around the loop point and it plays without a click.
#pragma once
#include <string>
#include <vector>

#include "tools/baker/Synth.h"

namespace bake {

std::vector<std::string> MusicIds(const std::string& scoresPath);
// Throws std::runtime_error naming the score and the key at fault.
Buffer RenderMusic(const std::string& scoresPath, const std::string& id);

}  // namespace bake
