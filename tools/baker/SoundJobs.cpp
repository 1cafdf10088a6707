// The sound bake jobs: every effect into sounds/<id>.wav (44100 Hz mono 16-bit), every music
// loop into sounds/<id>.wav (22050 Hz mono 16-bit), and sounds/index.json, which lists the tracks
// in MYTRACKTYPE order with each sound's id, file, loop flag and playing defaults:
//   {"tracks": [{"id": "BGM", "sounds": [{"id": "BGM1", "file": "BGM1.wav", "loop": true,
//     "volume": 0.6, "randomVolume": 0, "pitch": 1, "randomPitch": 0}, ...]}, ...]}
// Music sits beside the effects because the engine loads every clip by name from sounds/.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/baker/BakeContext.h"
#include "tools/baker/Music.h"
#include "tools/baker/SoundEffects.h"

namespace bake {
namespace {

const char* const kTrackOrder[] = {"BGM", "LOADINGBGM", "ANIMALTAP", "BLADEDOWN", "BLADEUP", "FIREDOWN",
                                   "FIREUP", "ICEDOWN", "ICEUP", "THUNDERDOWN", "THUNDERUP", "MATCHANIMAL",
                                   "SFX", "JAILDROP", "BASKETDROP", "OWLFLY"};

std::string ScoresPath(const BakeContext& ctx) { return ctx.sourcesDir + "/music/scores.json"; }

std::string MusicTrack(const std::string& id) { return id.rfind("LOADINGBGM", 0) == 0 ? "LOADINGBGM" : "BGM"; }

void WriteIndex(const BakeContext& ctx) {
  std::map<std::string, nlohmann::json> tracks;
  for (const std::string& id : MusicIds(ScoresPath(ctx))) {
    tracks[MusicTrack(id)].push_back(
        {{"id", id}, {"file", id + ".wav"}, {"loop", true}, {"volume", 0.6}, {"randomVolume", 0.0}, {"pitch", 1.0}, {"randomPitch", 0.0}});
  }
  for (const SoundRecipe& s : EffectList()) {
    const bool steady = s.id == "LUCKYWHEEL" || s.id == "IDLECOINCOUNTUP";
    tracks[s.track].push_back({{"id", s.id},
                               {"file", s.id + ".wav"},
                               {"loop", false},
                               {"volume", 0.9},
                               {"randomVolume", 0.05},
                               {"pitch", 1.0},
                               {"randomPitch", steady ? 0.0 : 0.05}});
  }
  nlohmann::json doc;
  doc["tracks"] = nlohmann::json::array();
  for (const char* t : kTrackOrder) {
    if (!tracks.count(t)) throw std::runtime_error(std::string("sound track ") + t + " has no sounds");
    doc["tracks"].push_back({{"id", t}, {"sounds", tracks[t]}});
  }
  std::ofstream f(ctx.outDir + "/sounds/index.json");
  f << doc.dump(1) << "\n";
  if (!f) throw std::runtime_error("cannot write " + ctx.outDir + "/sounds/index.json");
}

}  // namespace

std::vector<BakeJob> SoundJobs(const BakeContext& ctx) {
  std::vector<BakeJob> jobs;
  jobs.push_back({"SoundEffects", [](const BakeContext& c) {
                    for (const SoundRecipe& s : EffectList()) WriteWav(s.make(), c.outDir + "/sounds/" + s.id + ".wav");
                    WriteIndex(c);
                  }});
  for (const std::string& id : MusicIds(ScoresPath(ctx))) {
    jobs.push_back({id, [id](const BakeContext& c) { WriteWav(RenderMusic(ScoresPath(c), id), c.outDir + "/sounds/" + id + ".wav"); }});
  }
  return jobs;
}

}  // namespace bake
