// The picture manifest: which atlas holds which pictures, read back from the baked atlases.
#include "tools/baker/PictureNames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "tools/baker/BakeContext.h"

namespace bake {

// Collects the sprite names of each baked atlas and background into one JSON file. It reads the
// JSON files from the output folders, so it has to run after they are written, and each one needs
// a "sprites" object whose keys are the picture names.
void WritePictureManifest(const BakeContext& ctx, const std::string& path) {
  namespace fs = std::filesystem;
  nlohmann::json doc;
  doc["animalAtlases"] = {"Animals_FIRE", "Animals_THUNDER", "Animals_ICE", "Animals_BLADE", "Animals"};
  for (const char* sub : {"atlases", "backgrounds"}) {
    // Starting as an object makes a folder without JSON files appear as {} and not as null.
    nlohmann::json group = nlohmann::json::object();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(ctx.outDir) / sub))
      if (e.path().extension() == ".json") files.push_back(e.path());
    // Directory iteration has no defined order.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
      std::ifstream in(f);
      std::stringstream ss;
      ss << in.rdbuf();
      const nlohmann::json atlas = nlohmann::json::parse(ss.str());
      nlohmann::json list = nlohmann::json::array();
      for (auto it = atlas["sprites"].begin(); it != atlas["sprites"].end(); ++it) list.push_back(it.key());
      group[f.stem().string()] = std::move(list);
    }
    doc[sub] = std::move(group);
  }
  std::ofstream out(path);
  out << doc.dump(1) << "\n";
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace bake
