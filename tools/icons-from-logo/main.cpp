// Writes the desktop icons from the generated logo's badge (its left square):
// <out>/<N>x<N>/apps/<name>.png for each size given. Run by the build, so an
// installed game carries icons drawn by the same code as its title screen.
//   vorple_icons OUT NAME SIZE...
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Art.h"
#include "match/ArtNames.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "engine/services/Png.h"

namespace {

// Samples `src` over the square [0, side) with premultiplied alpha: a box
// filter when shrinking, bilinear when growing.
engine::Image Resample(const engine::Image& src, int side, int size) {
  engine::Image out(size, size);
  const float step = static_cast<float>(side) / static_cast<float>(size);
  const int taps = std::max(1, static_cast<int>(std::ceil(step)));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int j = 0; j < taps; ++j)
        for (int i = 0; i < taps; ++i) {
          const float sx = (static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / static_cast<float>(taps)) * step - 0.5f;
          const float sy = (static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / static_cast<float>(taps)) * step - 0.5f;
          const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
          const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
          for (int q = 0; q < 4; ++q) {
            const int px = std::clamp(x0 + (q & 1), 0, side - 1), py = std::clamp(y0 + (q >> 1), 0, side - 1);
            const float w = ((q & 1) ? fx : 1 - fx) * ((q >> 1) ? fy : 1 - fy);
            const engine::Pixel p = src.At(px, py);
            const float pa = p.a / 255.0f * w;
            r += p.r * pa;
            g += p.g * pa;
            b += p.b * pa;
            a += pa;
          }
        }
      const float n = static_cast<float>(taps * taps);
      auto channel = [&](float v) { return static_cast<uint8_t>(std::clamp(a > 0 ? v / a : 0.0f, 0.0f, 255.0f) + 0.5f); };
      out.Set(x, y, {channel(r), channel(g), channel(b), static_cast<uint8_t>(std::clamp(a / n * 255.0f + 0.5f, 0.0f, 255.0f))});
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    fmt::print(stderr, "usage: vorple_icons OUT NAME SIZE...\n");
    return 2;
  }
  engine::TextureStore store;
  vorple::app::AddGeneratedArt(store);
  const engine::Image* logo = store.Find(vorple::art::kLogo);
  if (!logo) {
    fmt::print(stderr, "vorple_icons: no logo was generated\n");
    return 1;
  }
  const int side = logo->Height();  // the badge is the logo's left square
  for (int k = 3; k < argc; ++k) {
    const int size = std::atoi(argv[k]);
    if (size < 16 || size > 1024) {
      fmt::print(stderr, "vorple_icons: icon size '{}' is not 16-1024\n", argv[k]);
      return 2;
    }
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / fmt::format("{0}x{0}", size) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    const std::string path = (dir / (std::string(argv[2]) + ".png")).string();
    if (!engine::png::WriteFile(Resample(*logo, side, size), path, &error)) {
      fmt::print(stderr, "vorple_icons: cannot write {}: {}\n", path, error);
      return 1;
    }
  }
  return 0;
}
