#include "engine/ui/GreyTextures.h"

#include <unordered_map>

#include "engine/render/RenderDevice.h"

namespace zoomix {
namespace {

struct Entry {
  std::weak_ptr<Texture> source;
  unsigned version = 0;
  std::shared_ptr<Texture> grey;
};

std::unordered_map<const Texture*, Entry>& Entries() {
  static std::unordered_map<const Texture*, Entry> entries;
  return entries;
}

}  // namespace

const Texture* GreyTextures::Get(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  auto& entries = Entries();
  auto it = entries.find(texture.get());
  // The address may belong to a texture that died and was replaced: the weak pointer tells.
  if (it != entries.end() && it->second.source.lock() == texture && it->second.version == texture->version()) {
    return it->second.grey.get();
  }
  if (entries.size() > 64) std::erase_if(entries, [](const auto& e) { return e.second.source.expired(); });
  Entry& e = entries[texture.get()];
  e.source = texture;
  e.version = texture->version();
  e.grey = texture->Greyscale();
  return e.grey.get();
}

}  // namespace zoomix
