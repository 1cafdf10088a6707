// Where things are: the data folder (saves, preferences, logs), the content folder (tables), the
// baked assets folder. Set once at start from the command line; defaults follow the XDG rules.
// Content defaults to the first folder found of <exe dir>/content, <exe dir>/../share/zoomix/content
// and the source tree's content/; assets to <exe dir>/assets, <exe dir>/../assets,
// <exe dir>/../../assets, <exe dir>/../share/zoomix/assets, then the source tree's assets/.
// SetDataDir("") goes back to the default (resolved again on the next DataDir call).
#pragma once
#include <string>

namespace zoomix {

class Paths {
 public:
  // $XDG_DATA_HOME/zoomix, else ~/.local/share/zoomix, unless set. Created on first use.
  static const std::string& DataDir();
  static void SetDataDir(std::string dir);
  // The content tables ("animalData", "localize", ...). Defaults to the content folder installed
  // beside the executable, else the source tree's.
  static const std::string& ContentDir();
  static void SetContentDir(std::string dir);
  // Baked art and sound (atlases, sounds). Defaults to the build's assets folder.
  static const std::string& AssetsDir();
  static void SetAssetsDir(std::string dir);
  // DataDir() + "/" + fileName.
  static std::string InData(const std::string& fileName);
};

}  // namespace zoomix
