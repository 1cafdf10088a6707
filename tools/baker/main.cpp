// zoomix-bake: draws every picture and synthesises every sound of the game into an assets folder.
//
//   zoomix-bake --content DIR --sources DIR --out DIR [--jobs N] [--only NAME,...] [--sheets DIR]
//               [--sheet-filter TEXT] [--sheet-cell PIXELS] [--wav]
//
// --content is the game's content/ (the picture names come from its tables), --sources the
// assets/ folder (looks, palettes, music scores), --out the build's assets folder (atlases/,
// backgrounds/ with one page per world background, sounds/ and pictures.json are written
// there). --only bakes the named jobs only; --sheets also writes contact sheets of every atlas
// for review; --wav writes every sound as 16-bit WAV instead of Ogg Vorbis, to compare the
// encoded sounds with what the synthesiser made. Output is the same for the same sources: no
// clocks, no unseeded randomness.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tools/baker/BakeContext.h"
#include "tools/baker/ContactSheet.h"
#include "tools/baker/PictureNames.h"

namespace {

int Usage(const std::string& why) {
  std::fprintf(stderr, "zoomix-bake: %s\nusage: zoomix-bake --content DIR --sources DIR --out DIR [--jobs N] [--only NAME,...] [--sheets DIR] [--wav]\n",
               why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string content, sources, out, sheets, only, sheetFilter;
  int sheetCell = 200;
  bool wavSounds = false;
  unsigned jobsWanted = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--content") content = value();
    else if (a == "--sources") sources = value();
    else if (a == "--out") out = value();
    else if (a == "--sheets") sheets = value();
    else if (a == "--only") only = value();
    else if (a == "--sheet-filter") sheetFilter = value();
    else if (a == "--wav") wavSounds = true;
    else if (a == "--sheet-cell") sheetCell = std::max(64, std::atoi(value().c_str()));
    else if (a == "--jobs") {
      const std::string v = value();
      try {
        jobsWanted = static_cast<unsigned>(std::max(1, std::stoi(v)));
      } catch (...) {
        return Usage("--jobs needs a number, not \"" + v + "\"");
      }
    } else return Usage("unknown option " + a);
  }
  if (content.empty() || sources.empty() || out.empty()) return Usage("--content, --sources and --out are required");

  bake::BakeContext ctx;
  try {
    ctx.content = bake::ReadContent(content);
    ctx.looks = bake::LoadLooks(sources + "/animals/species.json");
    ctx.elements = bake::LoadElementColours(sources + "/animals/elements.json");
    for (const auto& s : ctx.content.species) ctx.LookOf(s);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zoomix-bake: %s\n", e.what());
    return 1;
  }
  ctx.contentDir = content;
  ctx.sourcesDir = sources;
  ctx.outDir = out;
  ctx.wavSounds = wavSounds;
  namespace fs = std::filesystem;
  // A full bake starts from empty folders, so a picture or sound that was dropped from the
  // sources does not linger in the build.
  if (only.empty())
    for (const char* sub : {"atlases", "sounds", "backgrounds", "LoadingScreen"}) fs::remove_all(fs::path(out) / sub);
  for (const char* sub : {"atlases", "sounds", "backgrounds", "LoadingScreen"}) fs::create_directories(fs::path(out) / sub);

  std::vector<bake::BakeJob> all;
  for (auto list : {bake::AnimalJobs(ctx), bake::ItemJobs(ctx), bake::WorldJobs(ctx), bake::EffectJobs(ctx), bake::InterfaceJobs(ctx),
                    bake::LanguageJobs(ctx), bake::StoryJobs(ctx),
                    bake::SoundJobs(ctx)})
    for (auto& j : list) all.push_back(std::move(j));
  std::vector<bake::BakeJob> jobs;
  if (only.empty()) {
    jobs = all;
  } else {
    std::set<std::string> wanted;
    std::stringstream ss(only);
    for (std::string n; std::getline(ss, n, ',');) wanted.insert(n);
    for (auto& j : all)
      if (wanted.count(j.name)) jobs.push_back(j);
    if (jobs.empty()) return Usage("--only names no job");
  }

  const auto start = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex logMutex;
  auto worker = [&] {
    for (std::size_t i = next++; i < jobs.size() && !failed; i = next++) {
      try {
        jobs[i].run(ctx);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "zoomix-bake: %s: %s\n", jobs[i].name.c_str(), e.what());
        failed = true;
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < std::min<std::size_t>(jobsWanted, jobs.size()); ++t) threads.emplace_back(worker);
  for (auto& t : threads) t.join();
  if (failed) return 1;
  try {
    if (only.empty()) bake::WritePictureManifest(ctx, out + "/pictures.json");
    if (!sheets.empty()) bake::WriteContactSheets(out, sheets, sheetFilter, sheetCell);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zoomix-bake: %s\n", e.what());
    return 1;
  }
  // The titles and loading screens drew words through fontconfig: let go of its caches so a
  // leak-checking build of the baker ends clean.
  cairo_debug_reset_static_data();
  FcFini();
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("zoomix-bake: %zu jobs in %.1f s into %s\n", jobs.size(), secs, out.c_str());
  return 0;
}
