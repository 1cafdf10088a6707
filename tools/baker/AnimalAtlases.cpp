// The five animal atlases: "Animals_FIRE", "Animals_THUNDER", "Animals_ICE", "Animals_BLADE"
// hold every Teen and Adult dressed in that element (the names follow the catalogue's tag rule);
// "Animals" holds the Babies, Heroes and Golden animals.
#include <stdexcept>

#include "tools/baker/AnimalArt.h"
#include "tools/baker/BakeContext.h"

namespace bake {

// The reference points into the looks map, so it holds only as long as that entry does. An unknown
// species throws rather than being drawn with a default look.
const Look& BakeContext::LookOf(const std::string& species) const {
  auto it = looks.find(species);
  if (it == looks.end())
    throw std::runtime_error("species \"" + species + "\" of animalData has no look in assets/animals/species.json");
  return it->second;
}

// Levels 1 to 4 map one to one; any other number, 0 and negatives included, gives Golden.
Stage StageOfLevel(int level) {
  switch (level) {
    case 1: return Stage::Baby;
    case 2: return Stage::Teen;
    case 3: return Stage::Adult;
    case 4: return Stage::Hero;
    default: return Stage::Golden;
  }
}

std::vector<BakeJob> AnimalJobs(const BakeContext&) {
  std::vector<BakeJob> jobs;
  for (int k = 0; k < 4; ++k) {
    const std::string name = std::string("Animals_") + kElementTags[k];
    // The job holds its own copies of k and name, because it can run after this loop has ended.
    // The context arrives as an argument when the job runs.
    jobs.push_back({name, [k, name](const BakeContext& ctx) {
                      AtlasJob atlas{name, {}};
                      for (const AnimalEntry& e : ctx.content.animals) {
                        if (e.level != 2 && e.level != 3) continue;
                        atlas.pictures.push_back(
                            DrawAnimal(ctx.LookOf(e.species), ctx.elements, StageOfLevel(e.level), k, DressedName(e, k)));
                      }
                      WriteAtlas(atlas, ctx.outDir + "/atlases");
                    }});
  }
  jobs.push_back({"Animals", [](const BakeContext& ctx) {
                    AtlasJob atlas{"Animals", {}};
                    for (const AnimalEntry& e : ctx.content.animals) {
                      if (e.level == 2 || e.level == 3) continue;
                      // Element -1 matches no element, and DrawAnimal dresses Teens and Adults
                      // alone, so these pictures keep the plain sprite name.
                      atlas.pictures.push_back(DrawAnimal(ctx.LookOf(e.species), ctx.elements, StageOfLevel(e.level), -1, e.spriteName));
                    }
                    WriteAtlas(atlas, ctx.outDir + "/atlases");
                  }});
  return jobs;
}

}  // namespace bake
