#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace engine {

namespace {
enum : uint8_t { kSprite, kLine, kText };

// Joints bending less than this are mitred into the strip; sharper ones break
// the strip and get a round join.
const float kSmoothJoinCos = std::cos(25.0f * kDeg2Rad);
constexpr int kMaxDiscSegments = 48;

struct UnitCircle {
  std::array<Vec2, kMaxDiscSegments> points{};
  int segments = 0;
};

// Discs get more segments as they grow on screen; tables per count are
// built once.
const UnitCircle& CircleFor(float pixelRadius) {
  static const auto tables = [] {
    std::array<UnitCircle, kMaxDiscSegments + 1> t{};
    for (int n = 6; n <= kMaxDiscSegments; ++n) {
      t[static_cast<size_t>(n)].segments = n;
      for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        t[static_cast<size_t>(n)].points[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
      }
    }
    return t;
  }();
  const int n = std::clamp(static_cast<int>(pixelRadius * 0.8f) + 8, 8, kMaxDiscSegments);
  return tables[static_cast<size_t>(n)];
}

Vec2 Perp(Vec2 d) { return {-d.y, d.x}; }

Color LerpColor(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

bool OffScreen(Vec2 lo, Vec2 hi, Vec2 screen) {
  return hi.x < 0.0f || hi.y < 0.0f || lo.x > screen.x || lo.y > screen.y;
}
}  // namespace

CameraView CameraView::Of(const Camera& camera) {
  CameraView v;
  v.centre = camera.Object().Position();
  v.screen = {static_cast<float>(camera.pixelWidth), static_cast<float>(camera.pixelHeight)};
  v.pixelsPerUnit = camera.orthographicSize > 0.0f ? v.screen.y / (2.0f * camera.orthographicSize) : 1.0f;
  return v;
}

void WorldRenderer::Render(const Scene& scene, const Camera& camera, DrawList& out) {
  const CameraView view = CameraView::Of(camera);
  items_.clear();
  uint32_t sequence = 0;
  for (const auto& object : scene.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
    for (const auto& c : object->Components()) {
      if (!c->Enabled()) continue;
      const Component* comp = c.get();
      if (auto* s = dynamic_cast<const SpriteRenderer*>(comp))
        items_.push_back({s->sortingOrder, sequence++, kSprite, s});
      else if (auto* l = dynamic_cast<const LineRenderer*>(comp))
        items_.push_back({l->sortingOrder, sequence++, kLine, l});
      else if (auto* t = dynamic_cast<const TextLabel*>(comp))
        items_.push_back({t->sortingOrder, sequence++, kText, t});
    }
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
  });
  for (const Item& item : items_) {
    switch (item.kind) {
      case kSprite: AddSprite(*static_cast<const SpriteRenderer*>(item.renderer), view, out); break;
      case kLine: AddLine(*static_cast<const LineRenderer*>(item.renderer), view, out); break;
      default: AddLabel(*static_cast<const TextLabel*>(item.renderer), view, out); break;
    }
  }
}

void WorldRenderer::AddSprite(const SpriteRenderer& s, const CameraView& view, DrawList& out) {
  if (s.sprite.Empty() || s.color.a <= 0.0f) return;
  const SceneObject& o = s.Object();
  const Vec2 scale = o.LossyScale();
  const Vec2 size{s.sprite.size.x * scale.x * view.pixelsPerUnit, s.sprite.size.y * scale.y * view.pixelsPerUnit};
  const Vec2 centre = view.WorldToPixel(o.Position());
  if (s.tileSize.x > 0.0f && s.tileSize.y > 0.0f) {
    AddTiledSprite(s, size, centre, view, out);
    return;
  }
  const float reach = std::abs(size.x) + std::abs(size.y);  // generous bound for any pivot and rotation
  if (OffScreen(centre - Vec2{reach, reach}, centre + Vec2{reach, reach}, view.screen)) return;

  // Local corners in pixels with y up, pivot at the origin.
  const float left = -s.sprite.pivot.x * size.x, right = (1.0f - s.sprite.pivot.x) * size.x;
  const float bottom = -s.sprite.pivot.y * size.y, top = (1.0f - s.sprite.pivot.y) * size.y;
  const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  const float rotation = o.Rotation();
  const float rad = rotation * kDeg2Rad;
  const float cs = std::cos(rad), sn = std::sin(rad);
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    const Vec2 r{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
    corners[i] = {centre.x + r.x, centre.y - r.y};
  }
  Rect uv = s.sprite.uv;
  if (s.flipX) { uv.x += uv.width; uv.width = -uv.width; }
  if (s.flipY) { uv.y += uv.height; uv.height = -uv.height; }
  out.AddQuad(s.sprite.texture, corners, uv, Color32::From(s.color));
}

void WorldRenderer::AddTiledSprite(const SpriteRenderer& s, Vec2 size, Vec2 centre, const CameraView& view,
                                   DrawList& out) {
  // The sprite's rectangle in pixels (y down), clipped to the screen.
  const float x0 = centre.x - s.sprite.pivot.x * std::abs(size.x), y1 = centre.y + s.sprite.pivot.y * std::abs(size.y);
  const float x1 = x0 + std::abs(size.x), y0 = y1 - std::abs(size.y);
  const float cx0 = std::max(x0, 0.0f), cx1 = std::min(x1, view.screen.x);
  const float cy0 = std::max(y0, 0.0f), cy1 = std::min(y1, view.screen.y);
  if (cx0 >= cx1 || cy0 >= cy1) return;
  const float tw = s.tileSize.x * view.pixelsPerUnit, th = s.tileSize.y * view.pixelsPerUnit;
  if (tw < 1.0f || th < 1.0f) return;
  const Color32 color = Color32::From(s.color);
  const Rect& uv = s.sprite.uv;
  // Tiles start at the rectangle's bottom-left corner, as its picture would.
  const int i0 = static_cast<int>(std::floor((cx0 - x0) / tw)), i1 = static_cast<int>(std::ceil((cx1 - x0) / tw));
  const int j0 = static_cast<int>(std::floor((y1 - cy1) / th)), j1 = static_cast<int>(std::ceil((y1 - cy0) / th));
  for (int j = j0; j < j1; ++j) {
    const float tb = y1 - static_cast<float>(j) * th;  // tile bottom, pixels
    const float bottom = std::min(tb, y1), top = std::max(tb - th, y0);
    if (top >= bottom) continue;
    // uv rows run down: v = 0 is the tile's top.
    const float v0 = (top - (tb - th)) / th, v1 = (bottom - (tb - th)) / th;
    for (int i = i0; i < i1; ++i) {
      const float tl = x0 + static_cast<float>(i) * tw;
      const float left = std::max(tl, x0), right = std::min(tl + tw, x1);
      if (left >= right) continue;
      const float u0 = (left - tl) / tw, u1 = (right - tl) / tw;
      const Vec2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
      out.AddQuad(s.sprite.texture, corners,
                  {uv.x + uv.width * u0, uv.y + uv.height * v0, uv.width * (u1 - u0), uv.height * (v1 - v0)}, color);
    }
  }
}

void WorldRenderer::AddDisc(DrawList& out, std::string_view texture, Vec2 centre, float radius, Color32 color,
                            float u, float centreV, float rimV) {
  const UnitCircle& circle = CircleFor(radius);
  const auto n = static_cast<uint32_t>(circle.segments);
  auto r = out.Reserve(texture, n + 1, n * 3);
  // The centre samples the middle of the strip's cross-section and the rim
  // its edge, so a disc continues a symmetric tail texture without a seam.
  r.vertices[0] = {centre, color, {u, centreV}};
  for (uint32_t i = 0; i < n; ++i) {
    r.vertices[i + 1] = {centre + circle.points[i] * radius, color, {u, rimV}};
    r.indices[i * 3] = r.baseVertex;
    r.indices[i * 3 + 1] = r.baseVertex + 1 + i;
    r.indices[i * 3 + 2] = r.baseVertex + 1 + (i + 1) % n;
  }
}

void WorldRenderer::AddArc(DrawList& out, std::string_view texture, Vec2 centre, float radius, Vec2 from, float sweep,
                           Color32 color, float u, float centreV, float rimV) {
  const int full = CircleFor(radius).segments;
  const auto n = static_cast<uint32_t>(std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (2 * kPi) * full))));
  auto r = out.Reserve(texture, n + 2, n * 3);
  r.vertices[0] = {centre, color, {u, centreV}};
  const float step = sweep / static_cast<float>(n);
  const float cs = std::cos(step), sn = std::sin(step);
  Vec2 d = from;
  for (uint32_t i = 0; i <= n; ++i) {
    r.vertices[i + 1] = {centre + d * radius, color, {u, rimV}};
    d = {d.x * cs - d.y * sn, d.x * sn + d.y * cs};
  }
  for (uint32_t i = 0; i < n; ++i) {
    r.indices[i * 3] = r.baseVertex;
    r.indices[i * 3 + 1] = r.baseVertex + 1 + i;
    r.indices[i * 3 + 2] = r.baseVertex + 2 + i;
  }
}

void WorldRenderer::AddLine(const LineRenderer& line, const CameraView& view, DrawList& out) {
  const auto src = line.Positions();
  if (src.empty()) return;
  ppu_ = view.pixelsPerUnit;
  const float maxHalf = std::max(std::abs(line.startWidth), std::abs(line.endWidth)) * 0.5f * ppu_;
  if (maxHalf <= 0.0f || (line.startColor.a <= 0.0f && line.endColor.a <= 0.0f)) return;

  // Points in pixels, repeated points dropped (they have no direction).
  points_.clear();
  lengths_.clear();
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  const SceneObject* object = line.useWorldSpace ? nullptr : &line.Object();
  for (Vec2 p : src) {
    const Vec2 px = view.WorldToPixel(object ? object->TransformPoint(p) : p);
    if (!points_.empty() && SqrDistance(px, points_.back()) < 1e-4f) continue;
    lengths_.push_back(points_.empty() ? 0.0f : lengths_.back() + Distance(px, points_.back()));
    points_.push_back(px);
    lo = {std::min(lo.x, px.x), std::min(lo.y, px.y)};
    hi = {std::max(hi.x, px.x), std::max(hi.y, px.y)};
  }
  if (OffScreen(lo - Vec2{maxHalf, maxHalf}, hi + Vec2{maxHalf, maxHalf}, view.screen)) return;

  const float outline = std::clamp(line.outline, 0.0f, 0.5f);
  if (outline > 0.0f) {
    AddLinePass(line, out, 1.0f, 0.0f);
    AddLinePass(line, out, 1.0f - 2.0f * outline, outline);
  } else {
    AddLinePass(line, out, 1.0f, 0.0f);
  }
}

void WorldRenderer::AddLinePass(const LineRenderer& line, DrawList& out, float widthScale, float vLow) {
  const std::string_view texture = line.texture;
  const float total = lengths_.back();
  const size_t n = points_.size();
  const float vHigh = 1.0f - vLow;
  const float centreV = 0.5f;
  auto at = [&](size_t i, float& half, Color32& color, float& u) {
    const float t = total > 0.0f ? lengths_[i] / total : 0.0f;
    half = std::abs(Lerp(line.startWidth, line.endWidth, t)) * 0.5f * ppu_ * widthScale;
    color = Color32::From(LerpColor(line.startColor, line.endColor, t));
    u = t;
  };
  float half, u;
  Color32 color;
  auto sharp = [&](size_t i) {
    const Vec2 a = (points_[i] - points_[i - 1]).Normalized(), b = (points_[i + 1] - points_[i]).Normalized();
    return Dot(a, b) < kSmoothJoinCos;
  };

  if (n == 1) {
    at(0, half, color, u);
    AddDisc(out, texture, points_[0], half, color, u, centreV, vLow);
    return;
  }
  // Round caps and the outer wedge of each sharp join go under the strip:
  // the strip's own shading then runs unbroken through every turn, and the
  // slices show only where they round a corner off.
  for (size_t i = 0; i < n; ++i) {
    if (i != 0 && i + 1 != n && !sharp(i)) continue;
    at(i, half, color, u);
    if (i == 0) {
      const Vec2 d = (points_[1] - points_[0]).Normalized();
      AddArc(out, texture, points_[0], half, Perp(d), kPi, color, u, centreV, vLow);
    } else if (i + 1 == n) {
      const Vec2 d = (points_[i] - points_[i - 1]).Normalized();
      AddArc(out, texture, points_[i], half, -Perp(d), kPi, color, u, centreV, vLow);
    } else {
      const Vec2 dIn = (points_[i] - points_[i - 1]).Normalized();
      const Vec2 dOut = (points_[i + 1] - points_[i]).Normalized();
      const float side = Cross(dIn, dOut) >= 0.0f ? 1.0f : -1.0f;
      const Vec2 nIn = Perp(dIn) * -side, nOut = Perp(dOut) * -side;
      float sweep = std::atan2(Cross(nIn, nOut), Dot(nIn, nOut));
      // A full reversal: go round the front, not back through the strip.
      if (Dot(Rotate(nIn, sweep * 0.5f * kRad2Deg), dIn) < 0.0f) sweep = -sweep;
      AddArc(out, texture, points_[i], half, nIn, sweep, color, u, centreV, vLow);
    }
  }

  // The strip: a pair of vertices (left, right) per joint; a sharp joint
  // ends one run and starts the next. Each pair is joined to the one before
  // it by two triangles.
  bool havePrevious = false;
  uint32_t previous = 0;
  auto pairLR = [&](Vec2 left, Vec2 right, float uu, Color32 c) {
    auto r = out.Reserve(texture, 2, havePrevious ? 6 : 0);
    r.vertices[0] = {left, c, {uu, vLow}};
    r.vertices[1] = {right, c, {uu, vHigh}};
    if (havePrevious) {
      const uint32_t a = previous, b = previous + 1, cc = r.baseVertex, d = r.baseVertex + 1;
      const uint32_t idx[6] = {a, cc, d, a, d, b};
      std::copy(idx, idx + 6, r.indices);
    }
    previous = r.baseVertex;
    havePrevious = true;
  };
  auto pair = [&](Vec2 p, Vec2 offset, float uu, Color32 c) { pairLR(p + offset, p - offset, uu, c); };
  // A sharp turn whose inner corner is not too deep: both pieces meet at the
  // inner corner point, two triangles through the centre close the gap up to
  // the outer slice, and nothing overlaps (an overlap would show one piece's
  // edge shading across the other's middle).
  auto JoinInner = [&](Vec2 p, Vec2 dIn, Vec2 dOut, float h, float uu, Color32 c, float cv, float vl, float vh,
                       DrawList& list, auto&) {
    const float side = Cross(dIn, dOut) >= 0.0f ? 1.0f : -1.0f;
    const Vec2 nIn = Perp(dIn) * -side, nOut = Perp(dOut) * -side;  // outer normals
    const Vec2 m = (nIn + nOut).Normalized();
    const float cosHalf = Dot(m, nIn);
    if (cosHalf < 0.35f) return false;  // nearly a U-turn: the inner corner would reach far back
    const Vec2 q = p - m * (h / cosHalf);
    const Vec2 outIn = p + nIn * h, outOut = p + nOut * h;
    // The inner side is the left one (v = vl) when turning left.
    const bool innerLeft = side > 0.0f;
    if (innerLeft) pairLR(q, outIn, uu, c); else pairLR(outIn, q, uu, c);
    const float vInner = innerLeft ? vl : vh, vOuter = innerLeft ? vh : vl;
    auto r = list.Reserve(texture, 4, 6);
    r.vertices[0] = {q, c, {uu, vInner}};
    r.vertices[1] = {outIn, c, {uu, vOuter}};
    r.vertices[2] = {p, c, {uu, cv}};
    r.vertices[3] = {outOut, c, {uu, vOuter}};
    const uint32_t b = r.baseVertex;
    const uint32_t idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(idx, idx + 6, r.indices);
    havePrevious = false;
    if (innerLeft) pairLR(q, outOut, uu, c); else pairLR(outOut, q, uu, c);
    return true;
  };

  at(0, half, color, u);
  Vec2 dirIn = (points_[1] - points_[0]).Normalized();
  pair(points_[0], Perp(dirIn) * half, u, color);
  for (size_t i = 1; i + 1 < n; ++i) {
    at(i, half, color, u);
    const Vec2 dirOut = (points_[i + 1] - points_[i]).Normalized();
    if (Dot(dirIn, dirOut) >= kSmoothJoinCos) {
      const Vec2 miter = (Perp(dirIn) + Perp(dirOut)).Normalized();
      const float scale = 1.0f / std::max(0.5f, Dot(miter, Perp(dirIn)));
      pair(points_[i], miter * (half * scale), u, color);
    } else if (!JoinInner(points_[i], dirIn, dirOut, half, u, color, centreV, vLow, vHigh, out, pairLR)) {
      pair(points_[i], Perp(dirIn) * half, u, color);
      havePrevious = false;
      pair(points_[i], Perp(dirOut) * half, u, color);
    }
    dirIn = dirOut;
  }
  at(n - 1, half, color, u);
  pair(points_[n - 1], Perp(dirIn) * half, u, color);
}

void WorldRenderer::AddLabel(const TextLabel& t, const CameraView& view, DrawList& out) {
  if (t.text.empty() || t.color.a <= 0.0f) return;
  const float height = t.fontSize * view.pixelsPerUnit * std::abs(t.Object().LossyScale().y);
  if (height < 1.0f) return;
  const Vec2 p = view.WorldToPixel(t.Object().Position());
  // Rough reach: a label is rarely wider than 40 glyphs.
  if (OffScreen(p - Vec2{height * 20, height}, p + Vec2{height * 20, height}, view.screen)) return;
  const TextAlign align = t.alignment == TextLabel::Alignment::Left    ? TextAlign::Left
                          : t.alignment == TextLabel::Alignment::Right ? TextAlign::Right
                                                                       : TextAlign::Center;
  // The label's position is the middle of its line.
  const float top = p.y - height * 0.5f;
  // The outline: the text in the outline colour at the four diagonal
  // neighbours of its place, a pixel away per 14 pixels of height.
  const Color32 outline = Color32::From(t.outline.WithAlpha(t.outline.a * t.color.a));
  const float o = std::max(1.0f, height / 14.0f);
  auto add = [&](std::string_view text, Vec2 at, Color32 color, TextAlign a) {
    if (outline.a > 0) {
      static constexpr float kRing[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
      for (const auto& d : kRing) out.AddText(text, {at.x + d[0] * o, at.y + d[1] * o}, height, outline, a);
    }
    out.AddText(text, at, height, color, a);
  };
  ParseRichText(t.text, t.color, rich_);
  if (rich_.runs.size() == 1 && rich_.plain.size() == t.text.size()) {
    add(t.text, {p.x, top}, Color32::From(t.color), align);
    return;
  }
  // Coloured pieces side by side, the whole line aligned as one (world
  // labels take the colours; bold, italic and size are for UI texts).
  float total = 0.0f;
  for (const RichRun& r : rich_.runs) total += measure_->Width(rich_.RunText(r), height);
  float x = align == TextAlign::Left ? p.x : align == TextAlign::Right ? p.x - total : p.x - total * 0.5f;
  for (const RichRun& r : rich_.runs) {
    const std::string_view piece = rich_.RunText(r);
    add(piece, {x, top}, Color32::From(r.color), TextAlign::Left);
    x += measure_->Width(piece, height);
  }
}

}  // namespace engine
