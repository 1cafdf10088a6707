// GreyTextures: the greyscale copy of a texture, made once per texture and shared, so greying many
// pictures of one atlas page copies the page once. Copies go when their texture goes.
#pragma once
#include <memory>

namespace zoomix {

class Texture;

namespace GreyTextures {
// The grey copy of `texture` (remade when its pixels change); nullptr for a null texture.
const Texture* Get(const std::shared_ptr<Texture>& texture);
}  // namespace GreyTextures

}  // namespace zoomix
