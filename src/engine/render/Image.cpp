/*
 * Draws anti-aliased shapes into a byte RGBA buffer by measuring signed distances. Each shape
 * method builds a bounding rectangle and a distance function and passes both to FillDistance,
 * which turns the distance at each pixel centre into coverage and composites the colour through
 * Blend. Colours are floats from 0 to 1 until ToByte stores them. Set, Blend and the clamped loops
 * ignore coordinates outside the image, so shapes may hang over its edges.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Adding 0.5 rounds to nearest instead of truncating: 0.5 gives 127.5 + 0.5 = 128. Clamping first
// keeps the cast within a byte.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = ab.SqrLength();
  // Clamping t to the segment makes points past an end measure to that end. A zero-length segment
  // takes t = 0 and acts as a single point, avoiding a division by zero.
  const float t = len2 > 0.0f ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Distance(p, a + ab * t);
}
}  // namespace

Image::Image(int width, int height, Pixel fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Pixel Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::Set(int x, int y, Pixel p) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = p;
}

void Image::Blend(int x, int y, Color c, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Straight-alpha "over": the colours are weighted by their alphas and divided by the resulting
  // alpha. White at coverage 0.5 over opaque black gives oa = 1 and channels of 0.5, stored as
  // 128; over a transparent pixel the source colour comes through undarkened.
  const float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (sa <= 0.0f) return;
  Pixel& d = pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
  const float da = d.a / 255.0f;
  const float oa = sa + da * (1.0f - sa);
  auto channel = [&](float s, uint8_t dst) {
    return oa > 0.0f ? (s * sa + (dst / 255.0f) * da * (1.0f - sa)) / oa : 0.0f;
  };
  d = {ToByte(channel(c.r, d.r)), ToByte(channel(c.g, d.g)), ToByte(channel(c.b, d.b)), ToByte(oa)};
}

void Image::Fill(Color c) {
  std::fill(pixels_.begin(), pixels_.end(), Pixel{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
}

void Image::Shade(const std::function<Color(Vec2)>& colorAt) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const Color c = colorAt({x + 0.5f, y + 0.5f});
      // Replaces the pixel, alpha included, rather than compositing over it.
      Set(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    }
}

void Image::FillDistance(Rect bounds, const std::function<float(Vec2)>& distance,
                         const std::function<Color(Vec2)>& colorAt) {
  // Coverage reaches half a pixel beyond the edge, so the bounds grow by one pixel before being
  // cut to the image.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x - 1)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y - 1)));
  const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x + bounds.width + 1)));
  const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y + bounds.height + 1)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      // A centre on the edge (distance 0) gets coverage 0.5; half a pixel inside gives 1 and half
      // a pixel outside gives 0.
      const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
      if (coverage > 0.0f) Blend(x, y, colorAt(p), coverage);
    }
}

void Image::FillDistance(Rect bounds, const std::function<float(Vec2)>& distance, Color c) {
  FillDistance(bounds, distance, [c](Vec2) { return c; });
}

void Image::FillCircle(Vec2 o, float r, Color c) {
  FillDistance({o.x - r, o.y - r, 2 * r, 2 * r}, [=](Vec2 p) { return Distance(p, o) - r; }, c);
}

void Image::FillRing(Vec2 o, float r, float t, Color c) {
  // r is the outer radius and the band lies inside it. With r = 10 and t = 4 the middle line is at
  // 8, so a point 9 from the centre gives 1 - 2 = -1, inside.
  FillDistance({o.x - r, o.y - r, 2 * r, 2 * r},
               [=](Vec2 p) { return std::abs(Distance(p, o) - (r - t * 0.5f)) - t * 0.5f; }, c);
}

void Image::FillCapsule(Vec2 a, Vec2 b, float r, Color c) {
  const Rect bounds{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::abs(a.x - b.x) + 2 * r,
                    std::abs(a.y - b.y) + 2 * r};
  FillDistance(bounds, [=](Vec2 p) { return SegmentDistance(p, a, b) - r; }, c);
}

void Image::FillRoundedRect(Rect r, float cr, Color c) {
  // Limiting the corner radius to half the shorter side keeps the inner half extents from going
  // negative.
  cr = std::min({cr, r.width * 0.5f, r.height * 0.5f});
  const Vec2 centre = r.Center();
  const Vec2 half{r.width * 0.5f - cr, r.height * 0.5f - cr};
  FillDistance(r, [=](Vec2 p) {
    const Vec2 q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // The first term measures outside the inner box, the second is negative within it; subtracting
    // cr then rounds the corners.
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - cr;
  }, c);
}

void Image::FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  // The sign of the winding is folded into the edge distances, so the corners may come in either
  // order.
  const float orient = Cross(b - a, c - a) >= 0.0f ? 1.0f : -1.0f;
  auto edge = [orient](Vec2 p, Vec2 e0, Vec2 e1) {
    const Vec2 d = (e1 - e0).Normalized();
    return -orient * Cross(d, p - e0);  // negative inside
  };
  const Rect bounds{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                    std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x}),
                    std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y})};
  // A point is inside only when it is inside all three edges, hence the largest of the distances.
  FillDistance(bounds, [=](Vec2 p) { return std::max({edge(p, a, b), edge(p, b, c), edge(p, c, a)}); }, color);
}

float PolygonDistance(Vec2 p, std::span<const Vec2> pts) {
  if (pts.size() < 3) return 1e9f;
  float best = 1e30f;
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    best = std::min(best, SegmentDistance(p, pts[j], pts[i]));
    // Even-odd test: each edge crossed by a ray towards +x flips the state. Requiring the ends to
    // lie on different sides of p.y also skips horizontal edges, which keeps the division away
    // from zero.
    if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
        p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
      inside = !inside;
  }
  return inside ? -best : best;
}

void Image::FillPolygon(std::span<const Vec2> pts, Color c) {
  if (pts.size() < 3) return;
  Vec2 lo = pts[0], hi = pts[0];
  for (Vec2 q : pts) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  FillDistance({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, [pts](Vec2 p) { return PolygonDistance(p, pts); }, c);
}

Color Mix(Color a, Color b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Color FromHex(uint32_t rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

Color Shade(Color c, float f) {
  // At or below 1 the channels scale towards black; above 1 the excess is the share of white, so
  // 1.5 goes half way and anything from 2 up is white. Alpha is kept.
  if (f <= 1.0f) return {c.r * f, c.g * f, c.b * f, c.a};
  return Mix(c, Color{1, 1, 1, c.a}, f - 1.0f);
}

float SmoothStep(float e0, float e1, float x) {
  // The two edges must differ, since their difference is the divisor.
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace engine
