// ImGuiRenderer: draws a frame of Dear ImGui draw lists through a RenderDevice (so it works on the
// window's SDL renderer and on the headless software renderer alike), and keeps the font atlas as
// an engine Texture. Every command is clipped to its rectangle; texture ids are engine Textures.
#pragma once
#include <memory>

struct ImDrawData;

namespace zoomix {

class RenderDevice;
class Texture;

namespace ImGuiRenderer {

// Builds the current ImGui context's font atlas into a texture and sets it as the atlas's id.
std::shared_ptr<Texture> CreateFontTexture();
void Draw(RenderDevice& device, const ImDrawData& data);

}  // namespace ImGuiRenderer
}  // namespace zoomix
