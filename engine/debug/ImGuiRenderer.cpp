// ImGuiRenderer: each draw command becomes one DrawGeometry call with only the vertices it uses,
// inside a clip rectangle. The device batches consecutive calls that share a texture and a clip.
#include "engine/debug/ImGuiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace zoomix::ImGuiRenderer {

namespace {

Color ToColor(ImU32 c) {
  constexpr float k = 1.0f / 255.0f;
  return Color(float((c >> IM_COL32_R_SHIFT) & 0xFF) * k, float((c >> IM_COL32_G_SHIFT) & 0xFF) * k,
               float((c >> IM_COL32_B_SHIFT) & 0xFF) * k, float((c >> IM_COL32_A_SHIFT) & 0xFF) * k);
}

}  // namespace

std::shared_ptr<Texture> CreateFontTexture() {
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  std::shared_ptr<Texture> texture = pixels ? Texture::FromRgba(width, height, pixels) : nullptr;
  io.Fonts->SetTexID(static_cast<ImTextureID>(texture.get()));
  return texture;
}

void Draw(RenderDevice& device, const ImDrawData& data) {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
  const ImVec2 origin = data.DisplayPos;
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) {
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(&list, &cmd);
        continue;
      }
      if (cmd.ElemCount == 0) continue;
      const PixelRect clip{cmd.ClipRect.x - origin.x, cmd.ClipRect.y - origin.y, cmd.ClipRect.z - cmd.ClipRect.x,
                           cmd.ClipRect.w - cmd.ClipRect.y};
      if (clip.w <= 0 || clip.h <= 0) continue;
      // Only the vertices this command uses are sent, so the device copies no more than it draws.
      const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset;
      unsigned lo = ~0u;
      unsigned hi = 0;
      for (unsigned i = 0; i < cmd.ElemCount; ++i) {
        const unsigned v = cmd.VtxOffset + idx[i];
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      if (hi >= static_cast<unsigned>(list.VtxBuffer.Size)) continue;  // a malformed list draws nothing
      vertices.clear();
      for (unsigned v = lo; v <= hi; ++v) {
        const ImDrawVert& src = list.VtxBuffer[static_cast<int>(v)];
        Vertex out;
        out.position = Vector2(src.pos.x - origin.x, src.pos.y - origin.y);
        out.uv = Vector2(src.uv.x, src.uv.y);
        out.color = ToColor(src.col);
        vertices.push_back(out);
      }
      indices.clear();
      for (unsigned i = 0; i < cmd.ElemCount; ++i) indices.push_back(static_cast<int>(cmd.VtxOffset + idx[i] - lo));
      device.PushClipRect(clip);
      device.DrawGeometry(static_cast<const Texture*>(cmd.GetTexID()), vertices.data(), static_cast<int>(vertices.size()),
                          indices.data(), static_cast<int>(indices.size()));
      device.PopClipRect();
    }
  }
}

}  // namespace zoomix::ImGuiRenderer
