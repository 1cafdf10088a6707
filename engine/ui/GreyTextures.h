// GreyTextures: the greyscale copies of the pictures drawn greyed, one per picture (the pixels of its
// rectangle on its atlas page), made once and shared by every image showing it, so greying a
// button copies the button, not its whole page. Copies go when their texture goes.
#pragma once
#include <memory>

#include "engine/render/RenderDevice.h"

namespace zoomix {

namespace GreyTextures {
// The grey copy of `area` of `texture` (remade when its pixels change), and in `sourceInCopy` where
// `area` lies in it; nullptr for a null texture or an area outside it.
const Texture* Get(const std::shared_ptr<Texture>& texture, const PixelRect& area, PixelRect& sourceInCopy);
}  // namespace GreyTextures

}  // namespace zoomix
