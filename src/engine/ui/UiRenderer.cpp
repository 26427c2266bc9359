/*
 * Turns the canvas tree into draw-list quads and text runs in one recursive pass. Render stores
 * the screen size and text measure that the drawing methods read, then starts Walk at each root
 * canvas. Walk carries the frame and the group state down by value, so what one branch changes
 * never reaches its siblings, and hands each active graphic to the method for its kind. Positions
 * are computed in UI space and flipped to y down in Corners, so code after that call works in
 * screen pixels.
 */
#include "engine/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The tint of the control (on the object or its parent, where a button's
// icon often sits) whose target graphic this is, or white.
Color TintFor(const RectTransform* self, const RectTransform* parent, const Graphic& g, bool interactable) {
  // The object itself is tried before its parent, and the first enabled control that targets this
  // graphic wins. A root canvas has no parent rectangle, hence the null check.
  for (const RectTransform* rt : {self, parent}) {
    if (!rt) continue;
    for (const Selectable* s : rt->Parts().selectables)
      if (s->targetGraphic == &g && s->Enabled()) return s->TintFor(interactable);
  }
  return Color::White();
}

TextAlign HorizontalAlign(TextAnchor a) {
  // The anchors run in rows of three, so the remainder is the column: value 5 gives 2, which is
  // right.
  const int col = static_cast<int>(a) % 3;
  return col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
}

}  // namespace

// Two opposite corners are mapped and then sorted, so a negative scale still yields a top-left
// first corner. On a screen 1080 high, a rectangle from y 100 to 200 in UI space gets top 880 and
// bottom 980.
void UiRenderer::Corners(const Frame& f, const Rect& r, Vec2 out[4]) const {
  const Vec2 a = f.map.Apply({r.x, r.y});
  const Vec2 b = f.map.Apply({r.x + r.width, r.y + r.height});
  const float left = std::fmin(a.x, b.x), right = std::fmax(a.x, b.x);
  const float top = screenHeight_ - std::fmax(a.y, b.y), bottom = screenHeight_ - std::fmin(a.y, b.y);
  out[0] = {left, top};
  out[1] = {right, top};
  out[2] = {right, bottom};
  out[3] = {left, bottom};
}

bool UiRenderer::OffScreen(const Vec2 c[4]) const {
  // Corners are axis aligned: [0] top left, [2] bottom right.
  return c[2].x <= 0.0f || c[2].y <= 0.0f || c[0].x >= screenWidth_ || c[0].y >= screenHeight_;
}

void UiRenderer::Render(const Scene& scene, Vec2 screenSize, const TextMeasure& measure, DrawList& out) {
  measure_ = &measure;
  screenWidth_ = screenSize.x;
  screenHeight_ = screenSize.y;
  Canvas::RootCanvases(scene, canvases_);
  for (Canvas* c : canvases_) {
    c->SetScreenSize(screenSize);
    // The walk starts at the canvas, so groups on objects above it would be missed; their combined
    // state is passed in as the starting point.
    const SceneObject* up = c->Object().Parent();
    Walk(c->Object(), c->Object().GetComponent<RectTransform>(), {}, nullptr, up ? GroupState::Of(*up) : GroupState{}, true,
         out);
  }
}

void UiRenderer::Walk(const SceneObject& o, const RectTransform* rt, const Frame& parent, const RectTransform* parentRect,
                      GroupState group, bool isRoot, DrawList& out) {
  // An inactive object ends the walk for its whole subtree.
  if (!o.ActiveInHierarchy()) return;
  Frame f = parent;
  if (!rt) {
    // A plain object inside the UI: its children are laid out in its parent's
    // rectangle. Rare, so the slow lookups are fine here.
    group = group.Combine(o.GetComponent<CanvasGroup>());
    for (const SceneObject* child : o.Children())
      Walk(*child, child->GetComponent<RectTransform>(), f, parentRect, group, false, out);
    return;
  }
  const UiParts& parts = rt->Parts();
  group = group.Combine(parts.group);
  f = RectTransform::FrameIn(*rt, parent, isRoot);
  // Zero alpha skips only this object's own graphics; the children are still visited below.
  if (group.alpha > 0.0f) {
    for (const Graphic* g : parts.graphics) {
      if (!g->IsActiveAndEnabled()) continue;
      switch (g->Kind()) {
        case GraphicKind::Image:
          DrawImage(static_cast<const Image&>(*g), f, group.alpha, TintFor(rt, parentRect, *g, group.interactable), out);
          break;
        case GraphicKind::RawImage: DrawRawImage(static_cast<const RawImage&>(*g), f, group.alpha, out); break;
        case GraphicKind::Text: DrawText(static_cast<const Text&>(*g), f, group.alpha, out); break;
        case GraphicKind::Other: break;
      }
    }
  }
  for (const RectTransform::ChildRef& child : rt->ChildRects()) Walk(*child.object, child.rect, f, rt, group, false, out);
}

// The alphas of image, tint and group multiply: 0.8, 0.5 and 0.5 give 0.2. An image that ends up
// fully transparent or without area adds no quad.
void UiRenderer::DrawImage(const Image& image, const Frame& f, float alpha, Color tint, DrawList& out) {
  Color c = Multiply(image.color, tint);
  c.a *= alpha;
  if (c.a <= 0.0f) return;
  const Rect drawn = image.DrawnRect(f.rect);
  if (drawn.width <= 0.0f || drawn.height <= 0.0f) return;
  Rect uv = image.sprite.uv;
  // Clamped so that a fill amount outside 0 to 1 can't stretch the uv past the sprite's part of
  // the texture.
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (image.fillMethod == Image::FillMethod::Horizontal) uv.width *= fill;
  if (image.fillMethod == Image::FillMethod::Vertical) {  // fills from the bottom; uv rows run down
    // With a fill of 0.25 and a uv of y 0, height 1, this gives y 0.75 and height 0.25: the bottom
    // quarter of the picture.
    uv.y += uv.height * (1.0f - fill);
    uv.height *= fill;
  }
  Vec2 corners[4];
  Corners(f, drawn, corners);
  if (image.rotation != 0.0f) {
    // Screen rows run down, so a counter-clockwise turn is a negative angle here.
    const Vec2 mid = (corners[0] + corners[2]) * 0.5f;
    for (Vec2& c : corners) c = mid + Rotate(c - mid, -image.rotation);
  }
  if (OffScreen(corners)) return;
  out.AddQuad(image.sprite.texture, corners, uv, Color32::From(c));
}

void UiRenderer::DrawRawImage(const RawImage& image, const Frame& f, float alpha, DrawList& out) {
  Color c = image.color;
  c.a *= alpha;
  if (c.a <= 0.0f || f.rect.width <= 0.0f || f.rect.height <= 0.0f) return;
  // uvRect is y up (0 = the bottom row), the draw list's uv y down.
  const Rect uv{image.uvRect.x, 1.0f - image.uvRect.y - image.uvRect.height, image.uvRect.width, image.uvRect.height};
  Vec2 corners[4];
  Corners(f, f.rect, corners);
  if (OffScreen(corners)) return;
  out.AddQuad(image.texture, corners, uv, Color32::From(c));
}

// Splits the text into lines, then goes over the styled runs twice per line: once to add up the
// width that alignment needs, once to place the pieces. Both passes must cut runs and choose sizes
// alike, or centred and right-aligned lines would shift.
void UiRenderer::DrawText(const Text& text, const Frame& f, float alpha, DrawList& out) {
  if (text.text.empty() || alpha <= 0.0f) return;
  const RichText& rich = text.Parsed();
  if (rich.plain.empty()) return;
  const float scale = std::fabs(f.map.scale.y);
  const float basePx = text.fontSize * scale;
  if (basePx < 0.5f) return;
  const float boxPx = std::fabs(f.rect.width * f.map.scale.x);

  lines_.clear();
  const char* origin = rich.plain.data();
  // A width of 0 is passed when wrapping is off. Lines are kept as offsets into the plain text
  // because the runs use the same offsets and can be intersected with them.
  ForEachLine(*measure_, rich.plain, basePx, text.wrap ? boxPx : 0.0f, [&](std::string_view line) {
    lines_.push_back({static_cast<uint32_t>(line.data() - origin), static_cast<uint32_t>(line.size())});
  });
  const float lineHeight = measure_->LineHeight(basePx) * text.lineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines_.size());

  // The rectangle in draw-list pixels.
  Vec2 box[4];
  Corners(f, f.rect, box);
  const float left = box[0].x, right = box[1].x, top = box[0].y, bottom = box[2].y;
  const Vec2 factors = AlignmentFactors(text.alignment);  // y: 1 = upper
  // The free height is shared out by the vertical factor: a box 100 high with a block of 40 and a
  // factor of 0.5 starts 30 below the top. A block taller than its box makes the difference
  // negative, so centred text spills over both edges equally.
  const float y0 = top + (bottom - top - blockHeight) * (1.0f - factors.y);
  const TextAlign align = HorizontalAlign(text.alignment);

  for (size_t li = 0; li < lines_.size(); ++li) {
    const LineSpan line = lines_[li];
    const float y = y0 + lineHeight * static_cast<float>(li);
    // Width of the line: the sum of its styled pieces.
    float width = 0.0f;
    for (const RichRun& r : rich.runs) {
      // The part of the run that lies on this line: a run over 5 to 15 and a line over 10 to 20
      // share 10 to 15. A run that crosses a line break is drawn in parts.
      const uint32_t b = std::max(r.begin, line.begin), e = std::min(r.begin + r.length, line.begin + line.length);
      if (b >= e) continue;
      const float px = r.size > 0.0f ? r.size * scale : basePx;
      width += measure_->Width(std::string_view(rich.plain).substr(b, e - b), px);
    }
    float x = align == TextAlign::Left ? left : align == TextAlign::Center ? (left + right - width) * 0.5f : right - width;
    for (const RichRun& r : rich.runs) {
      const uint32_t b = std::max(r.begin, line.begin), e = std::min(r.begin + r.length, line.begin + line.length);
      if (b >= e) continue;
      const std::string_view piece = std::string_view(rich.plain).substr(b, e - b);
      const float px = r.size > 0.0f ? r.size * scale : basePx;
      Color c = r.color;
      c.a *= alpha;
      // A transparent piece is not drawn, but x still moves on by its width, so the text after it
      // keeps its place.
      if (c.a > 0.0f) {
        const Color32 c32 = Color32::From(c);
        const float yPiece = y + (basePx - px);  // a larger piece rises, sharing the baseline roughly
        out.AddText(piece, {x, yPiece}, px, c32);
        // The second copy is shifted by at least one pixel and by more for large text: 2 pixels at
        // size 48. The advance below does not include the shift.
        if (r.bold) out.AddText(piece, {x + std::fmax(1.0f, px / 24.0f), yPiece}, px, c32);
      }
      x += measure_->Width(piece, px);
    }
  }
}

}  // namespace engine::ui
