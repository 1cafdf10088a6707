// BakeContext: everything a bake job reads (content names, looks, folders), and the job list.
// Each job writes one atlas or a group of sounds and depends on nothing another job writes, so
// jobs run in parallel.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/baker/Atlas.h"
#include "tools/baker/Content.h"
#include "tools/baker/Looks.h"

namespace bake {

struct BakeContext {
  ContentNames content;
  std::map<std::string, Look> looks;
  std::map<std::string, ElementColours> elements;
  std::string contentDir;  // content/ (story pictures, the text table for the pictures with words)
  std::string sourcesDir;  // assets/
  std::string outDir;      // build/.../assets
  bool wavSounds = false;  // --wav: every sound as WAV, to compare the encoded sounds with the synthesiser
  const Look& LookOf(const std::string& species) const;
};

struct BakeJob {
  std::string name;
  std::function<void(const BakeContext&)> run;
};

// The jobs of each family, in a fixed order; the lists may depend on the content names.
std::vector<BakeJob> AnimalJobs(const BakeContext& ctx);
std::vector<BakeJob> WorldJobs(const BakeContext& ctx);
std::vector<BakeJob> EffectJobs(const BakeContext& ctx);
std::vector<BakeJob> InterfaceJobs(const BakeContext& ctx);
std::vector<BakeJob> ItemJobs(const BakeContext& ctx);
std::vector<BakeJob> SoundJobs(const BakeContext& ctx);
std::vector<BakeJob> LanguageJobs(const BakeContext& ctx);
std::vector<BakeJob> StoryJobs(const BakeContext& ctx);

}  // namespace bake
