/*
 * Turns a box, an optional sprite and a fill setting into geometry for the render device. Draw
 * settles colour and aspect, then picks DrawRounded for a textureless box with a corner radius or
 * DrawSprite for the rest; DrawSprite passes a partial radial fill on to DrawRadial. The two fan
 * builders work in the box's local space and send each vertex through the local-to-world matrix
 * and then UiToDevice.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/GreyTextures.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace zoomix {
namespace {

// Steps per quarter circle; an arc has one point more, since both its ends are included.
constexpr int kCornerSegments = 8;

// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -135 becomes
// 225.
float Mod360(float a) {
  float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

}  // namespace

void Image::SetSprite(SpritePtr sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  MarkChanged();
}
void Image::SetType(Type t) {
  type_ = t;
  MarkChanged();
}
void Image::SetFillMethod(FillMethod m) {
  fillMethod_ = m;
  MarkChanged();
}
void Image::SetFillOrigin(FillOrigin o) {
  fillOrigin_ = o;
  MarkChanged();
}
void Image::SetFillClockwise(bool on) {
  fillClockwise_ = on;
  MarkChanged();
}
void Image::SetFillAmount(float amount) {
  // Clamping comes before the comparison, so setting 1.5 on a full image counts as no change.
  const float a = Mathf::Clamp01(amount);
  if (a == fillAmount_) return;
  fillAmount_ = a;
  MarkChanged();
}
void Image::SetPreserveAspect(bool on) {
  preserveAspect_ = on;
  MarkChanged();
}
void Image::SetMaterial(UiMaterial m) {
  if (m == material_) return;
  material_ = m;
  MarkChanged();
}
void Image::SetCornerRadius(float r) {
  cornerRadius_ = std::max(0.0f, r);
  MarkChanged();
}

// Leaves the box alone when pixelsPerUnit is not positive, which also keeps the division below
// valid. A sprite 64 pixels wide at 50 pixels per unit gives k = 2 and a box 128 units wide.
void Image::SetNativeSize() {
  if (!sprite_ || sprite_->pixelsPerUnit <= 0) return;
  // UI units are reference pixels; a sprite at 100 pixels per unit shows one texture pixel per unit.
  const float k = 100.0f / sprite_->pixelsPerUnit;
  RectTransform* r = rectTransform();
  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->rect.w * k);
  r->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->rect.h * k);
}

// Shrinks the side that is too long and shares the spare room by the pivot. A 200 x 100 box with
// aspect 1 becomes 100 wide, and pivot.x 0.5 moves it 50 to the right. A non-positive aspect or
// box size returns the box as it is.
Rect Image::FitAspect(const Rect& box, float aspect, Vector2 pivot) {
  if (aspect <= 0 || box.width <= 0 || box.height <= 0) return box;
  Rect r = box;
  if (box.width / box.height > aspect) {
    r.width = box.height * aspect;
    r.x += (box.width - r.width) * pivot.x;
  } else {
    r.height = box.width / aspect;
    r.y += (box.height - r.height) * pivot.y;
  }
  return r;
}

void Image::Draw(UiDrawContext& context) {
  Color color = DrawColor(context);
  if (color.a <= 0.0f) return;
  RectTransform* rt = rectTransform();
  Rect box = rt->rect();
  if (sprite_ && preserveAspect_ && sprite_->rect.h > 0) {
    box = FitAspect(box, sprite_->rect.w / sprite_->rect.h, rt->pivot());
  }
  const bool grey = context.grey || material_ == UiMaterial::Grey;
  if (!sprite_ || !sprite_->texture) {
    // With no texture to grey, the flat colour itself is greyed; textured images swap in a grey
    // copy in DrawSprite instead.
    if (grey) color = GreyOf(color);
    // A partly filled box goes on to DrawSprite and is drawn with square corners.
    if (cornerRadius_ > 0.0f && (type_ == Type::Simple || fillAmount_ >= 1.0f)) {
      DrawRounded(context, box, color);
      return;
    }
  }
  DrawSprite(context, box, color);
}

void Image::DrawSprite(UiDrawContext& context, const Rect& box, Color color) {
  const Texture* texture = nullptr;
  PixelRect src{};
  if (sprite_ && sprite_->texture) {
    const bool grey = context.grey || material_ == UiMaterial::Grey;
    texture = sprite_->texture.get();
    src = sprite_->rect;
    // An empty sprite rectangle stands for the whole texture.
    if (src.w <= 0 || src.h <= 0) src = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    PixelRect greySrc{};
    // The copy holds only the picture and a thin border, so the source rectangle must change
    // together with the texture. If no copy comes back, the coloured texture is drawn.
    if (const Texture* greyTexture = grey ? GreyTextures::Get(sprite_->texture, src, greySrc) : nullptr) {
      texture = greyTexture;
      src = greySrc;
    }
  }
  // A full fill is the whole picture whatever the method, so one quad is enough.
  if (type_ == Type::Simple || fillAmount_ >= 1.0f) {
    DrawQuadInRect(context, texture, src, box, transform(), color);
    return;
  }
  const float f = fillAmount_;
  if (f <= 0.0f) return;
  Rect local = box;
  PixelRect part = src;
  switch (fillMethod_) {
    case FillMethod::Horizontal:
      // Box and source are cut by the same fraction, which uncovers the picture instead of
      // squeezing it. With a 200 wide box, f = 0.25 and origin 1, the quad starts 150 in and is 50
      // wide.
      local.width = box.width * f;
      part.w = src.w * f;
      if (fillOrigin_ == 1) {
        local.x = box.x + box.width * (1.0f - f);
        part.x = src.x + src.w * (1.0f - f);
      }
      break;
    case FillMethod::Vertical:
      // Texture rows run downwards: the bottom of the picture is the end of the source rect.
      local.height = box.height * f;
      part.h = src.h * f;
      if (fillOrigin_ == 1) {
        local.y = box.y + box.height * (1.0f - f);
      } else {
        part.y = src.y + src.h * (1.0f - f);
      }
      break;
    case FillMethod::Radial360:
      DrawRadial(context, texture, src, box, color);
      return;
  }
  DrawQuadInRect(context, texture, texture ? part : PixelRect{}, local, transform(), color);
}

// Builds a triangle fan from the box centre to points on the box's edge: the start angle, each
// corner the sweep passes, and the end angle. Without the corner points a triangle would cut
// straight across a corner.
void Image::DrawRadial(UiDrawContext& context, const Texture* texture, const PixelRect& source, const Rect& box,
                       Color color) {
  if (!context.device) return;
  const float hw = box.width * 0.5f;
  const float hh = box.height * 0.5f;
  if (hw <= 0 || hh <= 0) return;
  const Vector2 c = box.center();
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // The origin is a plain int, so it is clamped before it indexes the table. Angles are in degrees
  // with y upwards, -90 pointing to the bottom.
  const float a0 = kStart[std::clamp(fillOrigin_, 0, 3)];
  const float sweep = fillAmount_ * 360.0f;
  const float dir = fillClockwise_ ? -1.0f : 1.0f;
  // Angle from the centre to the top right corner; the others follow by symmetry. A square gives
  // 45, 135, 225 and 315.
  const float ca = std::atan2(hh, hw) * Mathf::Rad2Deg;
  const float corners[4] = {ca, 180.0f - ca, 180.0f + ca, 360.0f - ca};

  // Angles along the sweep: the start, every box corner passed, the end.
  float offsets[6] = {0.0f};
  int n = 1;
  for (float corner : corners) {
    // Distance from the start in the direction of travel. For a half-filled square from the
    // bottom, clockwise, corner 135 gives 135 and corner 225 gives 45; they arrive out of order,
    // hence the sort below. The strict comparisons keep a corner at the start or end from being
    // added twice.
    const float d = Mod360(dir > 0 ? corner - a0 : a0 - corner);
    if (d > 0.0f && d < sweep) offsets[n++] = d;
  }
  for (int i = 2; i < n; ++i) {  // at most four corners: a small insertion sort
    for (int j = i; j > 1 && offsets[j] < offsets[j - 1]; --j) std::swap(offsets[j], offsets[j - 1]);
  }
  offsets[n++] = sweep;

  const Matrix4& m = transform().localToWorldMatrix();
  const float tw = texture ? static_cast<float>(texture->width()) : 1.0f;
  const float th = texture ? static_cast<float>(texture->height()) : 1.0f;
  auto vertexAt = [&](Vector2 p) {
    Vertex v;
    v.position = UiToDevice(context, m.MultiplyPoint(p).xy());
    v.color = color;
    if (texture) {
      const float fx = (p.x - box.x) / box.width;
      const float fy = (p.y - box.y) / box.height;
      // Local y grows upwards but texture rows run downwards, so the vertical fraction is flipped.
      v.uv = {(source.x + fx * source.w) / tw, (source.y + (1.0f - fy) * source.h) / th};
    }
    return v;
  };
  // Sized for the worst case: the centre plus start, four corners and end make 7 vertices, and the
  // 5 triangles between them take 15 indices.
  Vertex vertices[7];
  int indices[15] = {0};
  vertices[0] = vertexAt(c);
  for (int i = 0; i < n; ++i) {
    const float a = (a0 + dir * offsets[i]) * Mathf::Deg2Rad;
    const float dx = std::cos(a);
    const float dy = std::sin(a);
    // The ray leaves the box at the nearer of its vertical and horizontal sides. With half sizes
    // 100 and 50 at 45 degrees the distances are 141.4 and 70.7, so the point is (50, 50) from the
    // centre. A direction component near zero is skipped to avoid dividing by it.
    float t = 1e9f;
    if (std::abs(dx) > 1e-6f) t = std::min(t, hw / std::abs(dx));
    if (std::abs(dy) > 1e-6f) t = std::min(t, hh / std::abs(dy));
    vertices[i + 1] = vertexAt({c.x + dx * t, c.y + dy * t});
  }
  int k = 0;
  for (int i = 1; i < n; ++i) {
    indices[k++] = 0;
    indices[k++] = i;
    indices[k++] = i + 1;
  }
  context.device->DrawGeometry(texture, vertices, n + 1, indices, k);
}

void Image::DrawRounded(UiDrawContext& context, const Rect& box, Color color) {
  if (!context.device) return;
  // The radius cannot exceed half the shorter side, or the corner arcs would overlap: 80 on a 200
  // x 100 box becomes 50.
  const float r = std::min({cornerRadius_, box.width * 0.5f, box.height * 0.5f});
  const Matrix4& m = transform().localToWorldMatrix();
  // One device pixel in local units, for the soft edge.
  const float unit = m.MultiplyVector({1, 0, 0}).Magnitude();
  const float px = unit > 0 ? 1.0f / unit : 1.0f;
  const Vector2 centres[4] = {{box.x + r, box.y + r}, {box.xMax() - r, box.y + r},
                              {box.xMax() - r, box.yMax() - r}, {box.x + r, box.yMax() - r}};
  // 4 arcs of 9 points make 36 perimeter points. Each has an inner and an outer vertex, and each
  // step around uses three triangles, which gives the array sizes below.
  constexpr int kPerimeter = 4 * (kCornerSegments + 1);
  Vertex vertices[1 + 2 * kPerimeter];
  int indices[9 * kPerimeter] = {};
  Color clear = color;
  clear.a = 0.0f;
  vertices[0] = {UiToDevice(context, m.MultiplyPoint(box.center()).xy()), color, {}};
  int v = 1;
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= kCornerSegments; ++s) {
      // The arcs run 180 to 270, 270 to 360 and so on, in the same order as the centres, so the
      // points form one continuous loop.
      const float a = (180.0f + 90.0f * corner + 90.0f * s / kCornerSegments) * Mathf::Deg2Rad;
      const Vector2 dir{std::cos(a), std::sin(a)};
      const float inner = std::max(0.0f, r - 0.5f * px);
      const Vector2 pIn = centres[corner] + dir * inner;
      // The inner point has full colour and the outer one zero alpha, half a pixel either side of
      // the true edge, so the edge fades over one pixel.
      const Vector2 pOut = centres[corner] + dir * (r + 0.5f * px);
      vertices[v++] = {UiToDevice(context, m.MultiplyPoint(pIn).xy()), color, {}};
      vertices[v++] = {UiToDevice(context, m.MultiplyPoint(pOut).xy()), clear, {}};
    }
  }
  int k = 0;
  for (int i = 0; i < kPerimeter; ++i) {
    // The last point joins the first, closing the loop.
    const int j = (i + 1) % kPerimeter;
    const int in0 = 1 + 2 * i, out0 = in0 + 1, in1 = 1 + 2 * j, out1 = in1 + 1;
    indices[k++] = 0;
    indices[k++] = in0;
    indices[k++] = in1;
    indices[k++] = in0;
    indices[k++] = out0;
    indices[k++] = out1;
    indices[k++] = in0;
    indices[k++] = out1;
    indices[k++] = in1;
  }
  context.device->DrawGeometry(nullptr, vertices, v, indices, k);
}

}  // namespace zoomix
