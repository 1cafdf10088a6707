#include "engine/ui/GreyTextures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace zoomix {
namespace {

// A picture: its texture and the whole pixels around its rectangle.
struct Key {
  const Texture* texture = nullptr;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator<(const Key& o) const {
    return std::tie(texture, x0, y0, x1, y1) < std::tie(o.texture, o.x0, o.y0, o.x1, o.y1);
  }
};

struct Entry {
  std::weak_ptr<Texture> source;
  unsigned version = 0;
  std::shared_ptr<Texture> grey;
};

std::map<Key, Entry>& Entries() {
  static std::map<Key, Entry> entries;
  return entries;
}

}  // namespace

const Texture* GreyTextures::Get(const std::shared_ptr<Texture>& texture, const PixelRect& area, PixelRect& sourceInCopy) {
  if (!texture) return nullptr;
  PixelRect wanted = area;
  if (wanted.w <= 0 || wanted.h <= 0) {
    wanted = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  // One pixel of the page around the picture comes along, so filtering at its edges blends with
  // the same neighbours as the picture itself.
  Key key{texture.get(), static_cast<int>(std::floor(wanted.x)) - 1, static_cast<int>(std::floor(wanted.y)) - 1,
          static_cast<int>(std::ceil(wanted.x + wanted.w)) + 1, static_cast<int>(std::ceil(wanted.y + wanted.h)) + 1};
  key.x0 = std::max(0, key.x0);
  key.y0 = std::max(0, key.y0);
  key.x1 = std::min(texture->width(), key.x1);
  key.y1 = std::min(texture->height(), key.y1);
  if (key.x1 <= key.x0 || key.y1 <= key.y0) return nullptr;
  const PixelRect copied{static_cast<float>(key.x0), static_cast<float>(key.y0), static_cast<float>(key.x1 - key.x0),
                         static_cast<float>(key.y1 - key.y0)};
  sourceInCopy = {wanted.x - static_cast<float>(key.x0), wanted.y - static_cast<float>(key.y0), wanted.w, wanted.h};
  auto& entries = Entries();
  auto it = entries.find(key);
  // The address may belong to a texture that died and was replaced: the weak pointer tells.
  if (it != entries.end() && it->second.source.lock() == texture && it->second.version == texture->version()) {
    return it->second.grey.get();
  }
  if (entries.size() > 256) std::erase_if(entries, [](const auto& e) { return e.second.source.expired(); });
  Entry& e = entries[key];
  e.source = texture;
  e.version = texture->version();
  e.grey = texture->Greyscale(&copied);
  return e.grey.get();
}

}  // namespace zoomix
