// The sound bake jobs: every music loop into sounds/<id>.ogg (Ogg Vorbis, 22050 Hz mono), every
// effect into sounds/<id>.ogg (Ogg Vorbis, 44100 Hz mono) or, for the few so short that Vorbis's
// headers outweigh the sound, sounds/<id>.wav (16-bit mono), whichever file is smaller; and
// sounds/index.json, which lists the tracks in MYTRACKTYPE order with each sound's id, file, loop
// flag and playing defaults:
//   {"tracks": [{"id": "BGM", "sounds": [{"id": "BGM1", "file": "BGM1.ogg", "loop": true,
//     "volume": 0.6, "randomVolume": 0, "pitch": 1, "randomPitch": 0}, ...]}, ...]}
// Music sits beside the effects because the engine loads every clip by name from sounds/. With
// --wav every sound is written as WAV instead, to compare the encoded sounds with the synthesiser.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/baker/BakeContext.h"
#include "tools/baker/Music.h"
#include "tools/baker/OggVorbis.h"
#include "tools/baker/SoundEffects.h"

namespace bake {
namespace {

const char* const kTrackOrder[] = {"BGM", "LOADINGBGM", "ANIMALTAP", "BLADEDOWN", "BLADEUP", "FIREDOWN",
                                   "FIREUP", "ICEDOWN", "ICEUP", "THUNDERDOWN", "THUNDERUP", "MATCHANIMAL",
                                   "SFX", "JAILDROP", "BASKETDROP", "OWLFLY"};

std::string ScoresPath(const BakeContext& ctx) { return ctx.sourcesDir + "/music/scores.json"; }

std::string MusicTrack(const std::string& id) { return id.rfind("LOADINGBGM", 0) == 0 ? "LOADINGBGM" : "BGM"; }

// Vorbis qualities (-0.1..1). The music is mostly soft tones at 22050 Hz and holds up at a low
// setting (about 40 kbit/s). Effects have sharp attacks, hiss and bright FM bells whose highs a
// lower setting cuts (the ice effects came out half a decibel quieter at 0.4); they are short, so
// the better setting costs little.
constexpr float kMusicQuality = 0.3f;
constexpr float kEffectQuality = 0.6f;

std::string MusicFile(const BakeContext& ctx, const std::string& id) { return id + (ctx.wavSounds ? ".wav" : ".ogg"); }

// Writes an effect as the smaller of its Ogg Vorbis and WAV files and returns the file's name.
std::string WriteEffect(const BakeContext& ctx, const SoundRecipe& recipe) {
  const Buffer sound = recipe.make();
  std::vector<std::uint8_t> bytes = EncodeWav(sound);
  std::string file = recipe.id + ".wav";
  if (!ctx.wavSounds) {
    std::vector<std::uint8_t> ogg = EncodeOggVorbis(sound, kEffectQuality);
    if (ogg.size() < bytes.size()) {
      bytes = std::move(ogg);
      file = recipe.id + ".ogg";
    }
  }
  WriteBytes(bytes, ctx.outDir + "/sounds/" + file);
  return file;
}

void WriteIndex(const BakeContext& ctx, const std::map<std::string, std::string>& effectFiles) {
  std::map<std::string, nlohmann::json> tracks;
  for (const std::string& id : MusicIds(ScoresPath(ctx))) {
    tracks[MusicTrack(id)].push_back(
        {{"id", id}, {"file", MusicFile(ctx, id)}, {"loop", true}, {"volume", 0.6}, {"randomVolume", 0.0}, {"pitch", 1.0}, {"randomPitch", 0.0}});
  }
  for (const SoundRecipe& s : EffectList()) {
    const bool steady = s.id == "LUCKYWHEEL" || s.id == "IDLECOINCOUNTUP";
    tracks[s.track].push_back({{"id", s.id},
                               {"file", effectFiles.at(s.id)},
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
                    std::map<std::string, std::string> files;
                    for (const SoundRecipe& s : EffectList()) files[s.id] = WriteEffect(c, s);
                    WriteIndex(c, files);
                  }});
  for (const std::string& id : MusicIds(ScoresPath(ctx))) {
    jobs.push_back({id, [id](const BakeContext& c) {
                      const Buffer music = RenderMusic(ScoresPath(c), id);
                      WriteBytes(c.wavSounds ? EncodeWav(music) : EncodeOggVorbis(music, kMusicQuality),
                                 c.outDir + "/sounds/" + MusicFile(c, id));
                    }});
  }
  return jobs;
}

}  // namespace bake
