// SpriteAtlas: named sprites cut from one PNG page, described by a JSON file beside it.
//
// File format (written by the art baker into Paths::AssetsDir()/atlases/):
//   <Name>.png   the page
//   <Name>.json
//   {
//     "image": "<Name>.png",            page file, relative to the JSON file's folder
//     "pixelsPerUnit": 100,             pixels of the page per world unit (> 0)
//     "sprites": {
//       "<spriteName>": {
//         "rect": [x, y, w, h],         pixels, top-left origin in the PNG, inside the page
//         "pivot": [px, py],            0..1, from the bottom-left of the rect (default [0.5, 0.5])
//         "outline": [[[x, y], ...], ...]  optional: closed paths of at least 3 points, in world
//                                       units relative to the pivot, y up
//       }, ...
//     }
//   }
// A broken file fails to load with a message naming the file, the sprite and the field.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace zoomix {

class SpriteAtlas {
 public:
  // Reads the JSON file and the size of its page; a PNG page's pixels are decoded when first used.
  // nullptr with a one-line reason in `error` when anything is wrong (missing file, bad JSON, a
  // rect outside the page, a bad pivot or outline).
  static std::shared_ptr<SpriteAtlas> Load(const std::string& jsonPath, std::string* error);
  // Parses an atlas description with an already loaded page (`source` names it in messages).
  static std::shared_ptr<SpriteAtlas> Parse(const std::string& name, const std::string& json,
                                            std::shared_ptr<Texture> page, const std::string& source,
                                            std::string* error);
  // An atlas of sprites made in code (placeholders).
  static std::shared_ptr<SpriteAtlas> FromSprites(std::string name, const std::vector<SpritePtr>& sprites);

  const std::string& name() const { return name_; }
  SpritePtr GetSprite(std::string_view spriteName) const;
  std::size_t spriteCount() const { return sprites_.size(); }
  std::vector<std::string> spriteNames() const;
  // Adds or replaces a sprite.
  void Add(SpritePtr sprite);

 private:
  std::string name_;
  std::map<std::string, SpritePtr, std::less<>> sprites_;
};

// Every loaded atlas; lookups by sprite name search them in load order.
class Sprites {
 public:
  // Loads Paths::AssetsDir()/atlases/<atlasName>.json (once; a second call is a no-op).
  static bool LoadAtlas(const std::string& atlasName, std::string* error = nullptr);
  // The same from another folder of the assets (both plain names): pictures loaded on demand,
  // such as one background per world.
  static bool LoadAtlasFrom(const std::string& folder, const std::string& atlasName, std::string* error = nullptr);
  // Forgets a loaded atlas; false when none has that name. Sprites taken from it stay valid: each
  // shares its page, which is freed (with its device copy) when the last holder lets go.
  static bool UnloadAtlas(std::string_view atlasName);
  // Loads every atlas of Paths::AssetsDir()/atlases; false when any failed (the others stay).
  static bool LoadAllAtlases(std::string* error = nullptr);
  // The atlases of the assets folder by name, sorted (the order LoadAllAtlases loads them in).
  static std::vector<std::string> AtlasNames();
  static void AddAtlas(std::shared_ptr<SpriteAtlas> atlas);
  static SpriteAtlas* GetAtlas(std::string_view atlasName);
  // The sprite from any loaded atlas, or nullptr.
  static SpritePtr Get(std::string_view spriteName);
  // From one atlas, or nullptr.
  static SpritePtr Get(std::string_view atlasName, std::string_view spriteName);
  static void Clear();
};

}  // namespace zoomix
