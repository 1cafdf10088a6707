// AdsSettings: how the local rewarded-video networks behave, so every path of a feature that pays
// for a video can be played and tested on a desktop. Read from the content resource "ads"
// (content/ads.json, the defaults) and then from "ads.json" in the data folder, whose keys win:
//
//   { "videoSeconds": 15,
//     "firstNetwork":  { "fillRate": 1.0, "loadSeconds": 1.0, "failRate": 0.0 },
//     "secondNetwork": { "fillRate": 1.0, "loadSeconds": 2.0, "failRate": 0.0 } }
//
// fillRate: the chance that a load gets a video; loadSeconds: game seconds a load takes;
// failRate: the chance that showing a loaded video fails at once. Keys starting with "_" are notes.
// A bad file or value is logged with the file and the key and leaves the value it would replace.
#pragma once
#include <string>
#include <vector>

namespace zoomix {

struct AdNetworkSettings {
  float fillRate = 1.0f;
  float loadSeconds = 1.0f;
  float failRate = 0.0f;
};

struct AdsSettings {
  static constexpr const char* kResourceName = "ads";
  static constexpr const char* kDataFileName = "ads.json";

  float videoSeconds = 15.0f;
  AdNetworkSettings firstNetwork{1.0f, 1.0f, 0.0f};
  AdNetworkSettings secondNetwork{1.0f, 2.0f, 0.0f};

  // The content defaults, then the data folder's file over them; problems go to the log.
  static AdsSettings Load();
  // Applies the keys of one file's text over `settings`. Returns one line per problem, each naming
  // `source` and the key; a key with a problem keeps its old value, the others still apply.
  static std::vector<std::string> Apply(AdsSettings& settings, const std::string& text, const std::string& source);
};

}  // namespace zoomix
