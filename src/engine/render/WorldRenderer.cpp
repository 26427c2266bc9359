#include "engine/render/WorldRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>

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

// The renderers are sorted out by their exact type: a type compare, not a
// cast, per component. Whatever lies wholly outside the view is dropped here,
// before any corner, strip or text is worked out, so the sort and the
// geometry only see what shows.
void WorldRenderer::Render(const Scene& scene, const Camera& camera, DrawList& out) {
  const CameraView view = CameraView::Of(camera);
  // The view in world units (y up), for the tests made before mapping.
  const Vec2 half{view.screen.x * 0.5f / view.pixelsPerUnit, view.screen.y * 0.5f / view.pixelsPerUnit};
  const Vec2 viewLo = view.centre - half, viewHi = view.centre + half;
  const auto outside = [&](Vec2 lo, Vec2 hi) { return hi.x < viewLo.x || hi.y < viewLo.y || lo.x > viewHi.x || lo.y > viewHi.y; };
  items_.clear();
  uint32_t sequence = 0;
  for (const auto& object : scene.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
    for (const auto& c : object->Components()) {
      if (!c->Enabled()) continue;
      const Component* comp = c.get();
      const std::type_info& type = typeid(*comp);
      if (type == typeid(SpriteRenderer)) {
        const auto* s = static_cast<const SpriteRenderer*>(comp);
        const uint32_t seq = sequence++;
        if (s->sprite.Empty() || s->color.a <= 0.0f) continue;
        const Vec2 scale = object->LossyScale();
        const Vec2 position = object->Position();
        if (s->tileSize.x <= 0.0f || s->tileSize.y <= 0.0f) {
          // Generous for any pivot and rotation.
          const float reach = std::abs(s->sprite.size.x * scale.x) + std::abs(s->sprite.size.y * scale.y);
          if (outside(position - Vec2{reach, reach}, position + Vec2{reach, reach})) continue;
        }
        items_.push_back({s->sortingOrder, seq, kSprite, s, position, scale});
      } else if (type == typeid(LineRenderer)) {
        const auto* l = static_cast<const LineRenderer*>(comp);
        const uint32_t seq = sequence++;
        const auto pts = l->Positions();
        if (pts.empty()) continue;
        if (l->useWorldSpace) {
          Vec2 lo = pts[0], hi = pts[0];
          for (const Vec2 p : pts) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
          }
          // A strip reaches up to three half widths out (see AddLine).
          const float w = 1.5f * std::max(std::abs(l->startWidth), std::abs(l->endWidth));
          if (outside(lo - Vec2{w, w}, hi + Vec2{w, w})) continue;
        }
        items_.push_back({l->sortingOrder, seq, kLine, l, {}, {}});
      } else if (type == typeid(TextLabel)) {
        const auto* t = static_cast<const TextLabel*>(comp);
        items_.push_back({t->sortingOrder, sequence++, kText, t, {}, {}});
      }
    }
  }
  SortItems();
  for (const Item& item : items_) {
    switch (item.kind) {
      case kSprite:
        AddSprite(*static_cast<const SpriteRenderer*>(item.renderer), item.position, item.scale, view, out);
        break;
      case kLine: AddLine(*static_cast<const LineRenderer*>(item.renderer), view, out); break;
      default: AddLabel(*static_cast<const TextLabel*>(item.renderer), view, out); break;
    }
  }
}

// The items are listed in creation order, so a stable sort by sorting order
// is the draw order. Most of a scene comes in long runs already in order (a
// pool's pellets, the floor), so runs are found and merged pairwise in the
// kept scratch buffer: a few passes, nothing allocated once warm.
void WorldRenderer::SortItems() {
  const auto before = [](const Item& a, const Item& b) { return a.sortingOrder < b.sortingOrder; };
  const size_t n = items_.size();
  bounds_.clear();
  bounds_.push_back(0);
  for (size_t i = 1; i < n; ++i)
    if (before(items_[i], items_[i - 1])) bounds_.push_back(i);
  bounds_.push_back(n);
  while (bounds_.size() > 2) {
    scratch_.resize(n);
    merged_.clear();
    merged_.push_back(0);
    for (size_t k = 0; k + 1 < bounds_.size(); k += 2) {
      const size_t a = bounds_[k], m = bounds_[k + 1], e = k + 2 < bounds_.size() ? bounds_[k + 2] : m;
      // std::merge takes the first range's item on ties: stable.
      std::merge(items_.begin() + static_cast<std::ptrdiff_t>(a), items_.begin() + static_cast<std::ptrdiff_t>(m),
                 items_.begin() + static_cast<std::ptrdiff_t>(m), items_.begin() + static_cast<std::ptrdiff_t>(e),
                 scratch_.begin() + static_cast<std::ptrdiff_t>(a), before);
      merged_.push_back(e);
    }
    std::swap(items_, scratch_);
    std::swap(bounds_, merged_);
  }
}

void WorldRenderer::AddSprite(const SpriteRenderer& s, Vec2 position, Vec2 scale, const CameraView& view,
                              DrawList& out) {
  const SceneObject& o = s.Object();
  const Vec2 size{s.sprite.size.x * scale.x * view.pixelsPerUnit, s.sprite.size.y * scale.y * view.pixelsPerUnit};
  const Vec2 centre = view.WorldToPixel(position);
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
  Vec2 corners[4];
  if (rotation == 0.0f) {
    for (int i = 0; i < 4; ++i) corners[i] = {centre.x + local[i].x, centre.y - local[i].y};
  } else {
    const float rad = rotation * kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    for (int i = 0; i < 4; ++i) {
      const Vec2 r{local[i].x * cs - local[i].y * sn, local[i].x * sn + local[i].y * cs};
      corners[i] = {centre.x + r.x, centre.y - r.y};
    }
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

void WorldRenderer::AddDisc(DrawList& out, TextureId texture, Vec2 centre, float radius, Color32 color,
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

void WorldRenderer::AddArc(DrawList& out, TextureId texture, Vec2 centre, float radius, Vec2 from, float sweep,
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
  const SceneObject* object = line.useWorldSpace ? nullptr : &line.Object();
  for (Vec2 p : src) {
    const Vec2 px = view.WorldToPixel(object ? object->TransformPoint(p) : p);
    if (!points_.empty() && SqrDistance(px, points_.back()) < 1e-4f) continue;
    lengths_.push_back(points_.empty() ? 0.0f : lengths_.back() + Distance(px, points_.back()));
    points_.push_back(px);
  }
  const size_t n = points_.size();

  // The runs of segments that reach the screen, each with one more segment
  // on either side, so that every cut end (and its cap or join) lies off
  // screen. Width, colour and u still run along the whole line. A strip
  // reaches past its half width at a mitre (twice) or an inner corner (under
  // three times), hence the reach tested.
  const float reach = 3.0f * maxHalf;
  runs_.clear();
  if (n == 1) {
    const Vec2 p = points_[0];
    if (OffScreen(p - Vec2{maxHalf, maxHalf}, p + Vec2{maxHalf, maxHalf}, view.screen)) return;
    runs_.push_back({0, 1});
  } else {
    const auto shows = [&](size_t i) {  // segment i to i + 1
      const Vec2 a = points_[i], b = points_[i + 1];
      return !OffScreen(Vec2{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach},
                        Vec2{std::max(a.x, b.x) + reach, std::max(a.y, b.y) + reach}, view.screen);
    };
    for (size_t i = 0; i + 1 < n; ++i) {
      if (!shows(i)) continue;
      const size_t first = i > 0 ? i - 1 : 0;
      size_t last = i + 1;  // last point of the run
      while (last + 1 < n && shows(last)) ++last;
      last = std::min(last + 1, n - 1);
      if (!runs_.empty() && first <= runs_.back().last) runs_.back().last = last;
      else runs_.push_back({first, last});
      i = last > 0 ? last - 1 : 0;
    }
    if (runs_.empty()) return;
  }

  // What both passes share, worked out once per point: the position along
  // the line, its half width and colour, and the direction on to the next.
  half_.resize(n);
  colors_.resize(n);
  dirs_.resize(n);
  const float total = lengths_.back();
  for (const Run& r : runs_)
    for (size_t i = r.first; i <= r.last; ++i) {
      const float t = total > 0.0f ? lengths_[i] / total : 0.0f;
      lengths_[i] = t;  // from here on: u
      half_[i] = std::abs(Lerp(line.startWidth, line.endWidth, t)) * 0.5f * ppu_;
      colors_[i] = Color32::From(LerpColor(line.startColor, line.endColor, t));
      if (i + 1 < n) dirs_[i] = (points_[i + 1] - points_[i]).Normalized();
    }

  // The whole border first, then the whole middle, so no piece's border
  // shows over another's middle.
  const float outline = std::clamp(line.outline, 0.0f, 0.5f);
  for (const Run& r : runs_) AddLinePass(line.texture, r, n, out, 1.0f, 0.0f);
  if (outline > 0.0f)
    for (const Run& r : runs_) AddLinePass(line.texture, r, n, out, 1.0f - 2.0f * outline, outline);
}

void WorldRenderer::AddLinePass(TextureId texture, Run run, size_t n, DrawList& out, float widthScale, float vLow) {
  const float vHigh = 1.0f - vLow;
  const float centreV = 0.5f;
  const size_t first = run.first, last = run.last;
  const bool startsLine = first == 0, endsLine = last + 1 == n;
  auto at = [&](size_t i, float& half, Color32& color, float& u) {
    half = half_[i] * widthScale;
    color = colors_[i];
    u = lengths_[i];
  };
  float half, u;
  Color32 color;
  auto sharp = [&](size_t i) { return Dot(dirs_[i - 1], dirs_[i]) < kSmoothJoinCos; };

  if (n == 1) {
    at(0, half, color, u);
    AddDisc(out, texture, points_[0], half, color, u, centreV, vLow);
    return;
  }
  // Round caps and the outer wedge of each sharp join go under the strip:
  // the strip's own shading then runs unbroken through every turn, and the
  // slices show only where they round a corner off. A run's cut ends lie off
  // screen and get neither.
  for (size_t i = first; i <= last; ++i) {
    const bool isFirst = i == first, isLast = i == last;
    if ((isFirst && !startsLine) || (isLast && !endsLine)) continue;
    if (!isFirst && !isLast && !sharp(i)) continue;
    at(i, half, color, u);
    if (isFirst) {
      AddArc(out, texture, points_[i], half, Perp(dirs_[i]), kPi, color, u, centreV, vLow);
    } else if (isLast) {
      AddArc(out, texture, points_[i], half, -Perp(dirs_[i - 1]), kPi, color, u, centreV, vLow);
    } else {
      const Vec2 dIn = dirs_[i - 1];
      const Vec2 dOut = dirs_[i];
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
  auto joinInner = [&](Vec2 p, Vec2 dIn, Vec2 dOut, float h, float uu, Color32 c) {
    const float side = Cross(dIn, dOut) >= 0.0f ? 1.0f : -1.0f;
    const Vec2 nIn = Perp(dIn) * -side, nOut = Perp(dOut) * -side;  // outer normals
    const Vec2 m = (nIn + nOut).Normalized();
    const float cosHalf = Dot(m, nIn);
    if (cosHalf < 0.35f) return false;  // nearly a U-turn: the inner corner would reach far back
    const Vec2 q = p - m * (h / cosHalf);
    const Vec2 outIn = p + nIn * h, outOut = p + nOut * h;
    // The inner side is the left one (v = vLow) when turning left.
    const bool innerLeft = side > 0.0f;
    if (innerLeft) pairLR(q, outIn, uu, c); else pairLR(outIn, q, uu, c);
    const float vInner = innerLeft ? vLow : vHigh, vOuter = innerLeft ? vHigh : vLow;
    auto r = out.Reserve(texture, 4, 6);
    r.vertices[0] = {q, c, {uu, vInner}};
    r.vertices[1] = {outIn, c, {uu, vOuter}};
    r.vertices[2] = {p, c, {uu, centreV}};
    r.vertices[3] = {outOut, c, {uu, vOuter}};
    const uint32_t b = r.baseVertex;
    const uint32_t idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(idx, idx + 6, r.indices);
    havePrevious = false;
    if (innerLeft) pairLR(q, outOut, uu, c); else pairLR(outOut, q, uu, c);
    return true;
  };

  at(first, half, color, u);
  Vec2 dirIn = dirs_[first];
  pair(points_[first], Perp(dirIn) * half, u, color);
  for (size_t i = first + 1; i < last; ++i) {
    at(i, half, color, u);
    const Vec2 dirOut = dirs_[i];
    if (Dot(dirIn, dirOut) >= kSmoothJoinCos) {
      const Vec2 miter = (Perp(dirIn) + Perp(dirOut)).Normalized();
      const float scale = 1.0f / std::max(0.5f, Dot(miter, Perp(dirIn)));
      pair(points_[i], miter * (half * scale), u, color);
    } else if (!joinInner(points_[i], dirIn, dirOut, half, u, color)) {
      pair(points_[i], Perp(dirIn) * half, u, color);
      havePrevious = false;
      pair(points_[i], Perp(dirOut) * half, u, color);
    }
    dirIn = dirOut;
  }
  at(last, half, color, u);
  pair(points_[last], Perp(dirIn) * half, u, color);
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
  ParseRichText(t.text, t.color, rich_);
  if (rich_.runs.size() == 1 && rich_.plain.size() == t.text.size()) {
    out.AddText(t.text, {p.x, top}, height, Color32::From(t.color), align);
    return;
  }
  // Coloured pieces side by side, the whole line aligned as one (world
  // labels take the colours; bold, italic and size are for UI texts).
  float total = 0.0f;
  for (const RichRun& r : rich_.runs) total += measure_->Width(rich_.RunText(r), height);
  float x = align == TextAlign::Left ? p.x : align == TextAlign::Right ? p.x - total : p.x - total * 0.5f;
  for (const RichRun& r : rich_.runs) {
    const std::string_view piece = rich_.RunText(r);
    out.AddText(piece, {x, top}, height, Color32::From(r.color), TextAlign::Left);
    x += measure_->Width(piece, height);
  }
}

}  // namespace engine
