#include "engine/render/ImageScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Sum {
  double r = 0, g = 0, b = 0, a = 0, weight = 0;
  void Add(Pixel p, double w) {
    const double aw = p.a * w;
    r += p.r * aw;
    g += p.g * aw;
    b += p.b * aw;
    a += aw;
    weight += w;
  }
  Pixel Result() const {
    if (weight <= 0.0) return {};
    Pixel out;
    out.a = static_cast<uint8_t>(std::clamp(std::lround(a / weight), 0L, 255L));
    if (a > 0.0) {
      out.r = static_cast<uint8_t>(std::clamp(std::lround(r / a), 0L, 255L));
      out.g = static_cast<uint8_t>(std::clamp(std::lround(g / a), 0L, 255L));
      out.b = static_cast<uint8_t>(std::clamp(std::lround(b / a), 0L, 255L));
    }
    return out;
  }
};

// Source span [lo, hi) covered by target cell i of n over a source of size s;
// at least one texel wide, so growing falls back to the nearest texels
// weighted by overlap (bilinear-like between two texels).
void Span(int i, int n, int s, double& lo, double& hi) {
  const double step = static_cast<double>(s) / n;
  lo = i * step;
  hi = lo + step;
  if (step < 1.0) {
    const double c = (lo + hi) * 0.5;
    lo = std::max(0.0, c - 0.5);
    hi = std::min(static_cast<double>(s), c + 0.5);
  }
}

}  // namespace

Image ScaleImage(const Image& src, int width, int height) {
  if (width <= 0 || height <= 0 || src.Empty()) return Image();
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    double y0, y1;
    Span(y, height, src.Height(), y0, y1);
    for (int x = 0; x < width; ++x) {
      double x0, x1;
      Span(x, width, src.Width(), x0, x1);
      Sum sum;
      for (int sy = static_cast<int>(y0); sy < static_cast<int>(std::ceil(y1)); ++sy) {
        const double wy = std::min(y1, sy + 1.0) - std::max(y0, static_cast<double>(sy));
        if (wy <= 0.0) continue;
        for (int sx = static_cast<int>(x0); sx < static_cast<int>(std::ceil(x1)); ++sx) {
          const double wx = std::min(x1, sx + 1.0) - std::max(x0, static_cast<double>(sx));
          if (wx > 0.0) sum.Add(src.At(sx, sy), wx * wy);
        }
      }
      out.Set(x, y, sum.Result());
    }
  }
  return out;
}

}  // namespace engine
