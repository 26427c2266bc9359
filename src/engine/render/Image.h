#pragma once
// An RGBA8 pixel buffer (row 0 at the top, straight alpha) with the few
// anti-aliased drawing primitives generated art needs. Shapes are drawn from
// signed distances: a pixel's coverage is how far inside the edge its centre
// lies, clamped to one pixel, so every edge gets one pixel of smoothing.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Pixel&) const = default;
};

class Image {
 public:
  Image() = default;
  Image(int width, int height, Pixel fill = {});

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }
  size_t ByteSize() const { return pixels_.size() * sizeof(Pixel); }

  Pixel At(int x, int y) const;  // transparent outside the image
  void Set(int x, int y, Pixel p);
  // "Over" compositing of a colour at the given coverage (0..1).
  void Blend(int x, int y, Color c, float coverage = 1.0f);

  void Fill(Color c);
  // Anti-aliased shapes in pixel coordinates (x right, y down; pixel centres
  // at +0.5).
  void FillCircle(Vec2 centre, float radius, Color c);
  void FillRing(Vec2 centre, float radius, float thickness, Color c);
  void FillCapsule(Vec2 a, Vec2 b, float radius, Color c);
  void FillRoundedRect(Rect r, float cornerRadius, Color c);
  void FillTriangle(Vec2 a, Vec2 b, Vec2 c, Color color);
  // Any simple polygon (convex or not), vertices in order.
  void FillPolygon(std::span<const Vec2> points, Color c);
  // Fills every pixel with the colour a function gives for its centre.
  void Shade(const std::function<Color(Vec2 p)>& colorAt);
  // Coverage from a signed distance function (negative inside), over bounds.
  void FillDistance(Rect bounds, const std::function<float(Vec2 p)>& distance, Color c);
  // Same, but the colour may vary across the shape.
  void FillDistance(Rect bounds, const std::function<float(Vec2 p)>& distance,
                    const std::function<Color(Vec2 p)>& colorAt);

  bool operator==(const Image&) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

// Colour helpers for art recipes.
Color Mix(Color a, Color b, float t);
Color FromHex(uint32_t rgb, float alpha = 1.0f);
Color Shade(Color c, float factor);  // factor < 1 darkens, > 1 lightens towards white
// Signed distance to a simple polygon (negative inside).
float PolygonDistance(Vec2 p, std::span<const Vec2> points);
// 0 below edge0, 1 above edge1, a smooth S between.
float SmoothStep(float edge0, float edge1, float x);

}  // namespace engine
