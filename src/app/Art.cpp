#include "app/Art.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "app/TutorialArt.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/sdl/SdlText.h"
#include "engine/services/PictureBudget.h"
#include "engine/services/Png.h"
#include "screens/TutorialScreen.h"

namespace vorple::app {

using engine::Color;
using engine::FromHex;
using engine::Image;
using engine::Mix;
using engine::Shade;
using engine::SmoothStep;
using engine::Vec2;

namespace {

constexpr float kSqrt3 = 1.7320508f;

// --- Snakes -------------------------------------------------------------------
// Heads face +x (a sprite at rotation 0 looks right). The head is an egg a
// little wider than the tail, with an outline, a lit ridge, two eyes looking
// forward and nostrils at the tip.
constexpr int kHeadSize = 128;
constexpr Vec2 kHeadCentre{60.0f, 64.0f};
constexpr Vec2 kHeadRadius{52.0f, 45.0f};

float HeadDistance(Vec2 p, float grow = 0.0f) {
  // An egg: the front (x > centre) is a touch narrower than the back.
  const Vec2 d = p - kHeadCentre;
  const float ry = kHeadRadius.y * (d.x > 0 ? 1.0f - 0.12f * std::min(1.0f, d.x / kHeadRadius.x) : 1.0f) + grow;
  const float rx = kHeadRadius.x + grow;
  const float k = std::sqrt((d.x / rx) * (d.x / rx) + (d.y / ry) * (d.y / ry));
  return (k - 1.0f) * std::min(rx, ry);
}

// Heads are drawn snout to the right; the snakes turn their head sprite as
// if it looked up and to the left (a turn of -45 degrees faces it up), so
// the finished picture is turned by 135 degrees, sampled bilinearly.
constexpr float kHeadFacing = 135.0f;

Image TurnedCounterClockwise(const Image& src, float degrees) {
  Image out(src.Width(), src.Height());
  const Vec2 c{static_cast<float>(src.Width()) * 0.5f, static_cast<float>(src.Height()) * 0.5f};
  for (int y = 0; y < out.Height(); ++y)
    for (int x = 0; x < out.Width(); ++x) {
      // Rows run down, so the source point is the target turned the other way.
      const Vec2 p = c + engine::Rotate(Vec2{x + 0.5f, y + 0.5f} - c, degrees) - Vec2{0.5f, 0.5f};
      const int x0 = static_cast<int>(std::floor(p.x)), y0 = static_cast<int>(std::floor(p.y));
      const float fx = p.x - static_cast<float>(x0), fy = p.y - static_cast<float>(y0);
      float acc[4] = {0, 0, 0, 0};
      const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
      const engine::Pixel q[4] = {src.At(x0, y0), src.At(x0 + 1, y0), src.At(x0, y0 + 1), src.At(x0 + 1, y0 + 1)};
      for (int k = 0; k < 4; ++k) {
        // Premultiplied, so transparent neighbours do not darken the rim.
        const float a = q[k].a / 255.0f * w[k];
        acc[0] += q[k].r * a;
        acc[1] += q[k].g * a;
        acc[2] += q[k].b * a;
        acc[3] += a;
      }
      if (acc[3] <= 0.0f) continue;
      const auto ch = [&](float v) { return static_cast<uint8_t>(std::clamp(v / acc[3], 0.0f, 255.0f) + 0.0f); };
      out.Set(x, y, {ch(acc[0]), ch(acc[1]), ch(acc[2]), static_cast<uint8_t>(std::clamp(acc[3] * 255.0f + 0.5f, 0.0f, 255.0f))});
    }
  return out;
}

Image MakeHeadFacingRight(const SkinColors& c) {
  Image img(kHeadSize, kHeadSize);
  const engine::Rect all{0, 0, kHeadSize, kHeadSize};
  const Color outline = Shade(c.primary, 0.42f);
  img.FillDistance(all, [](Vec2 p) { return HeadDistance(p); }, outline);
  img.FillDistance(all, [](Vec2 p) { return HeadDistance(p, -4.0f); }, [&](Vec2 p) {
    // Lit along the ridge and towards the snout; a hint of the stripe colour
    // at the back so the head joins the tail.
    const float across = std::abs(p.y - kHeadCentre.y) / kHeadRadius.y;
    const float along = (p.x - (kHeadCentre.x - kHeadRadius.x)) / (2.0f * kHeadRadius.x);
    Color body = Mix(Shade(c.primary, 0.72f), Shade(c.primary, 1.18f), 1.0f - across * across);
    body = Mix(body, Shade(c.primary, 1.3f), SmoothStep(0.25f, 0.0f, across) * 0.35f * along);
    const float stripe = SmoothStep(0.52f, 0.42f, std::abs(across - 0.4f) * 4.0f) * SmoothStep(0.55f, 0.2f, along);
    return Mix(body, c.secondary, stripe * 0.8f);
  });
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 eye{80.0f, kHeadCentre.y + side * 21.0f};
    img.FillCircle(eye, 17.0f, Shade(c.primary, 0.35f));
    img.FillCircle(eye, 14.5f, c.eye);
    img.FillCircle(eye + Vec2{5.5f, side * -1.5f}, 8.0f, FromHex(0x111318));
    img.FillCircle(eye + Vec2{2.5f, side * -1.5f - 4.0f}, 3.2f, Color{1, 1, 1, 0.95f});
    img.FillCircle({109.0f, kHeadCentre.y + side * 7.0f}, 2.6f, Shade(c.primary, 0.3f));
  }
  return img;
}

Image MakeHead(const SkinColors& c) { return TurnedCounterClockwise(MakeHeadFacingRight(c), kHeadFacing); }

Image MakeHeadMask() {
  Image img(kHeadSize, kHeadSize);
  img.FillDistance({0, 0, kHeadSize, kHeadSize}, [](Vec2 p) { return HeadDistance(p); }, Color::White());
  return TurnedCounterClockwise(img, kHeadFacing);
}

// The tail texture runs along the line (u) and across it (v). It is the
// same along u, so any tail length stretches it without a visible seam, and
// symmetric across v, so the round joins (centre at v = 0.5, rim at v = 0)
// continue it exactly.
Image MakeTail(const SkinColors& c) {
  Image img(16, 64);
  img.Shade([&](Vec2 p) {
    const float d = std::abs(p.y - 32.0f) / 32.0f;  // 0 at the middle, 1 at the edge
    Color body = Mix(Shade(c.primary, 1.15f), Shade(c.primary, 0.7f), d * d);
    const float stripe = SmoothStep(0.08f, 0.0f, std::abs(d - 0.42f) - 0.06f);
    body = Mix(body, Mix(c.secondary, Shade(c.secondary, 0.8f), d), stripe * 0.85f);
    body = Mix(body, Color{1, 1, 1, 1}, SmoothStep(0.22f, 0.0f, d) * 0.18f);  // sheen on the back
    const float edge = SmoothStep(0.8f, 0.92f, d);
    // The outermost rows fade out: filtered, they smooth the tail's edge.
    return Mix(body, Shade(c.primary, 0.42f), edge).WithAlpha(SmoothStep(1.0f, 0.93f, d));
  });
  return img;
}

// --- Pellets --------------------------------------------------------------------
Image MakePellet(Color colour) {
  Image img(64, 64);
  img.Shade([&](Vec2 p) {
    const float r = engine::Distance(p, {32, 32});
    const float halo = std::pow(std::max(0.0f, 1.0f - r / 32.0f), 2.2f) * 0.55f;
    const float core = std::clamp(12.5f - r, 0.0f, 1.0f);
    const Color inner = Mix(Color{1, 1, 1, 1}, colour, SmoothStep(2.0f, 11.0f, engine::Distance(p, {29, 29})));
    const Color glow = colour.WithAlpha(halo);
    // Core over halo, straight alpha.
    const float a = core + glow.a * (1.0f - core);
    if (a <= 0.0f) return Color::Clear();
    const Color mixed = Mix(glow, inner, core / a);
    return mixed.WithAlpha(a);
  });
  return img;
}

Image MakeGlow() {
  Image img(64, 64);
  img.Shade([](Vec2 p) {
    const float r = engine::Distance(p, {32, 32}) / 32.0f;
    return Color{1, 1, 1, std::pow(std::max(0.0f, 1.0f - r), 2.0f)};
  });
  return img;
}

// --- Arena ----------------------------------------------------------------------
// A floor of pointy-top hexagons. The tile holds 4 x 4 cells and repeats
// exactly: 4 hexagon widths across, 4 rows (an even count, so the row offset
// repeats) down.
constexpr int kTileW = art::kArenaTileWidthPx;
constexpr float kHexW = kTileW / 4.0f;       // 56
constexpr float kRowH = kHexW / kSqrt3 * 1.5f;  // 48.5
constexpr int kTileH = art::kArenaTileHeightPx;
static_assert(kTileH == static_cast<int>(kRowH * 4 + 0.5f), "the tile holds 4 rows of hexagons");

struct Floor {
  Color cell, centre, gap, rim;
};

Image MakeFloor(const Floor& f) {
  Image img(kTileW, kTileH);
  const float rowH = static_cast<float>(kTileH) / 4.0f;
  img.Shade([&](Vec2 p) {
    // Distance to the nearest cell's edge, over the neighbouring centres.
    float best = 1e9f;
    const int row = static_cast<int>(std::floor(p.y / rowH));
    for (int j = row - 1; j <= row + 1; ++j) {
      const float offset = (j & 1) ? kHexW * 0.5f : 0.0f;
      const int col = static_cast<int>(std::floor((p.x - offset) / kHexW));
      for (int i = col - 1; i <= col + 1; ++i) {
        const Vec2 c{i * kHexW + offset + kHexW * 0.5f, j * rowH + rowH * 0.5f};
        const Vec2 q{std::abs(p.x - c.x), std::abs(p.y - c.y) * (kRowH / rowH)};
        const float d = std::max(q.x, q.x * 0.5f + q.y * kSqrt3 * 0.5f) - kHexW * 0.5f;
        best = std::min(best, d);
      }
    }
    const float inside = -best;  // pixels from the cell's edge
    const float cellCover = SmoothStep(1.5f, 3.0f, inside);
    Color cell = Mix(f.cell, f.centre, SmoothStep(6.0f, 26.0f, inside));
    cell = Mix(cell, f.rim, SmoothStep(6.0f, 3.0f, inside) * 0.6f);  // lit bevel just inside the gap
    return Mix(f.gap, cell, cellCover);
  });
  return img;
}

// --- Controls and icons ---------------------------------------------------------
Image MakeDpadBase() {
  Image img(256, 256);
  const Vec2 c{128, 128};
  img.FillCircle(c, 124, Color{0.05f, 0.07f, 0.12f, 0.45f});
  img.FillRing(c, 124, 5, Color{1, 1, 1, 0.55f});
  img.FillRing(c, 58, 3, Color{1, 1, 1, 0.25f});
  for (int k = 0; k < 4; ++k) {
    const auto at = [&](Vec2 v) { return c + engine::Rotate(v, 90.0f * k); };
    const Vec2 tri[3] = {at({0, -108}), at({-18, -86}), at({18, -86})};
    img.FillPolygon(tri, Color{1, 1, 1, 0.6f});
  }
  return img;
}

Image MakeDpadArrow() {
  Image img(128, 128);
  const Vec2 shadow[3] = {{64, 22}, {110, 98}, {18, 98}};
  const Vec2 arrow[3] = {{64, 14}, {108, 90}, {20, 90}};
  img.FillDistance({0, 0, 128, 128}, [&](Vec2 p) { return engine::PolygonDistance(p, shadow) - 8.0f; },
                   Color{0, 0, 0, 0.3f});
  img.FillDistance({0, 0, 128, 128}, [&](Vec2 p) { return engine::PolygonDistance(p, arrow) - 8.0f; },
                   Color{1, 1, 1, 0.92f});
  return img;
}

// The pad pressed toward the top: its upper wedge lit and a solid arrow in
// it. The d-pad turns this picture to the pressed direction.
Image MakeDpadPressed() {
  Image img = MakeDpadBase();
  const Vec2 c{128, 128};
  std::vector<Vec2> wedge{c};
  for (int a = -45; a <= 45; a += 5) wedge.push_back(c + engine::Rotate(Vec2{0, -122}, static_cast<float>(a)));
  img.FillPolygon(wedge, Color{1, 1, 1, 0.28f});
  const Vec2 arrow[3] = {{128, 14}, {158, 56}, {98, 56}};
  img.FillDistance({0, 0, 256, 256}, [&](Vec2 p) { return engine::PolygonDistance(p, arrow) - 5.0f; },
                   Color{1, 1, 1, 0.95f});
  return img;
}

Image MakeDpadKnob() {
  Image img(128, 128);
  img.FillCircle({64, 67}, 56, Color{0, 0, 0, 0.3f});
  img.FillDistance({0, 0, 128, 128}, [](Vec2 p) { return engine::Distance(p, {64, 62}) - 56.0f; },
                   [](Vec2 p) { return Mix(Color{1, 1, 1, 0.95f}, Color{0.78f, 0.82f, 0.9f, 0.95f}, p.y / 120.0f); });
  img.FillRing({64, 62}, 56, 4, Color{1, 1, 1, 1});
  return img;
}

using Icon = Image (*)();
constexpr Color kWhite{1, 1, 1, 1};

Image IconPlay() {
  Image img(128, 128);
  const Vec2 t[3] = {{42, 26}, {102, 64}, {42, 102}};
  img.FillDistance({0, 0, 128, 128}, [&](Vec2 p) { return engine::PolygonDistance(p, t) - 6.0f; }, kWhite);
  return img;
}
Image IconPause() {
  Image img(128, 128);
  img.FillRoundedRect({32, 24, 22, 80}, 7, kWhite);
  img.FillRoundedRect({74, 24, 22, 80}, 7, kWhite);
  return img;
}
Image IconClose() {
  Image img(128, 128);
  img.FillCapsule({32, 32}, {96, 96}, 10, kWhite);
  img.FillCapsule({96, 32}, {32, 96}, 10, kWhite);
  return img;
}
Image IconSettings() {
  Image img(128, 128);
  const Vec2 c{64, 64};
  img.FillDistance({0, 0, 128, 128}, [c](Vec2 p) {
    const Vec2 d = p - c;
    const float r = d.Length();
    const float a = std::atan2(d.y, d.x);
    // Eight teeth: the radius swings between 40 and 52 with flat tops.
    const float tooth = std::clamp(std::cos(a * 8.0f) * 2.2f, -1.0f, 1.0f) * 0.5f + 0.5f;
    const float outer = r - (40.0f + 12.0f * tooth);
    return std::max(outer, 17.0f - r);  // with a hole in the middle
  }, kWhite);
  return img;
}
Image IconTrophy() {
  Image img(128, 128);
  img.FillDistance({0, 0, 128, 128}, [](Vec2 p) {
    // Cup: the lower half of a circle under a flat rim.
    const float bowl = std::max(engine::Distance(p, {64, 34}) - 38.0f, 22.0f - p.y);
    return bowl;
  }, kWhite);
  img.FillRing({28, 44}, 16, 7, kWhite);
  img.FillRing({100, 44}, 16, 7, kWhite);
  img.FillRoundedRect({56, 66, 16, 24}, 3, kWhite);
  img.FillRoundedRect({36, 88, 56, 16}, 5, kWhite);
  return img;
}
Image IconShare() {
  Image img(128, 128);
  const Vec2 a{36, 64}, b{92, 32}, c{92, 96};
  img.FillCapsule(a, b, 6, kWhite);
  img.FillCapsule(a, c, 6, kWhite);
  for (Vec2 p : {a, b, c}) img.FillCircle(p, 17, kWhite);
  return img;
}
Image IconStar() {
  Image img(128, 128);
  std::array<Vec2, 10> pts;
  for (int i = 0; i < 10; ++i) {
    const float r = (i % 2 == 0) ? 54.0f : 23.0f;
    const float a = (-90.0f + 36.0f * i) * engine::kDeg2Rad;
    pts[static_cast<size_t>(i)] = {64 + r * std::cos(a), 68 + r * std::sin(a)};
  }
  img.FillDistance({0, 0, 128, 128}, [&](Vec2 p) { return engine::PolygonDistance(p, pts) - 3.0f; }, kWhite);
  return img;
}
Image IconVideo() {
  Image img(128, 128);
  img.FillRoundedRect({14, 34, 70, 60}, 12, kWhite);
  const Vec2 t[3] = {{90, 64}, {116, 40}, {116, 88}};
  img.FillDistance({0, 0, 128, 128}, [&](Vec2 p) { return engine::PolygonDistance(p, t) - 4.0f; }, kWhite);
  return img;
}
Image IconSound() {
  Image img(128, 128);
  const Vec2 cone[4] = {{20, 48}, {48, 48}, {48, 80}, {20, 80}};
  img.FillPolygon(cone, kWhite);
  const Vec2 horn[4] = {{40, 48}, {72, 20}, {72, 108}, {40, 80}};
  img.FillDistance({0, 0, 128, 128}, [&](Vec2 p) { return engine::PolygonDistance(p, horn) - 3.0f; }, kWhite);
  for (float r : {24.0f, 42.0f})
    img.FillDistance({0, 0, 128, 128}, [r](Vec2 p) {
      const float ring = std::abs(engine::Distance(p, {74, 64}) - r) - 4.5f;
      return std::max(ring, std::abs(p.y - 64.0f) - (p.x - 74.0f) * 1.1f);  // the right-hand arc only
    }, kWhite);
  return img;
}
Image IconSkins() {
  // A small coiled snake.
  Image img(128, 128);
  img.FillDistance({0, 0, 128, 128}, [](Vec2 p) {
    const float ring = std::abs(engine::Distance(p, {64, 64}) - 36.0f) - 10.0f;
    return std::max(ring, -(p.x - 64.0f) - (p.y - 64.0f) * 0.2f - 6.0f);  // an open coil
  }, kWhite);
  img.FillCircle({28, 66}, 16, kWhite);
  img.FillCircle({24, 60}, 4, Color{0, 0, 0, 0});
  return img;
}
constexpr Icon kIconMakers[] = {IconPlay, IconPause, IconClose, IconSettings, IconTrophy,
                                IconShare, IconStar, IconVideo, IconSound, IconSkins};
static_assert(std::size(kIconMakers) == std::size(art::kIcons));

// --- Logo -------------------------------------------------------------------------
// A badge with a coiled snake biting towards a pellet, and the name beside it.
Image MakeLogo(const SkinColors& skin) {
  Image img(1024, 288);
  const Vec2 c{144, 144};
  img.FillCircle(c + Vec2{0, 6}, 128, Color{0, 0, 0, 0.35f});
  img.FillDistance({0, 0, 288, 288}, [c](Vec2 p) { return engine::Distance(p, c) - 128.0f; },
                   [](Vec2 p) { return Mix(FromHex(0x2a3560), FromHex(0x141a30), p.y / 288.0f); });
  img.FillRing(c, 128, 8, FromHex(0x6ee7ff));
  // The coil: an arc of tail, thick and shaded across like the game's tails.
  const float radius = 70.0f, half = 22.0f;
  img.FillDistance({0, 0, 288, 288}, [&](Vec2 p) {
    const Vec2 d = p - c;
    const float a = std::atan2(d.y, d.x) * engine::kRad2Deg;  // -180..180
    const float ring = std::abs(d.Length() - radius) - half;
    const float gap = (a > -80.0f && a < -10.0f) ? 1e3f : 0.0f;  // open at the upper right
    return std::max(ring, gap - 1.0f);
  }, [&](Vec2 p) {
    const float across = std::abs(engine::Distance(p, c) - radius) / half;
    Color body = Mix(Shade(skin.primary, 1.15f), Shade(skin.primary, 0.7f), across * across);
    const float stripe = SmoothStep(0.1f, 0.0f, std::abs(across - 0.42f) - 0.07f);
    body = Mix(body, skin.secondary, stripe * 0.85f);
    return Mix(body, Shade(skin.primary, 0.42f), SmoothStep(0.8f, 0.95f, across));
  });
  // Round tail tip at the lower end of the gap.
  const Vec2 tip = c + engine::Rotate(Vec2{radius, 0}, 10.0f);
  img.FillCircle(tip, half, Shade(skin.primary, 0.42f));
  img.FillCircle(tip, half - 4, Shade(skin.primary, 1.05f));
  // The head at the upper end, turned to face the pellet.
  Image head = MakeHead(skin);
  const Vec2 headAt = c + engine::Rotate(Vec2{radius, 0}, -80.0f);
  const float scale = 0.62f, turn = 20.0f;
  for (int y = 0; y < 288; ++y)
    for (int x = 0; x < 288; ++x) {
      const Vec2 local = engine::Rotate(Vec2{x + 0.5f, y + 0.5f} - headAt, -turn) / scale + Vec2{44, 64};
      const engine::Pixel h = head.At(static_cast<int>(local.x), static_cast<int>(local.y));
      if (h.a) img.Blend(x, y, Color{h.r / 255.0f, h.g / 255.0f, h.b / 255.0f, 1}, h.a / 255.0f);
    }
  const Vec2 pellet = c + Vec2{70, -58};
  Image glow = MakePellet(PelletColor(2));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const engine::Pixel g = glow.At(x, y);
      if (g.a) img.Blend(static_cast<int>(pellet.x) - 32 + x, static_cast<int>(pellet.y) - 32 + y,
                         Color{g.r / 255.0f, g.g / 255.0f, g.b / 255.0f, 1}, g.a / 255.0f);
    }
  // The name, with a drop shadow; skipped when no font is installed.
  auto stamp = [&](const Image& text, int ox, int oy) {
    for (int y = 0; y < text.Height(); ++y)
      for (int x = 0; x < text.Width(); ++x) {
        const engine::Pixel t = text.At(x, y);
        if (t.a) img.Blend(ox + x, oy + y, Color{t.r / 255.0f, t.g / 255.0f, t.b / 255.0f, 1}, t.a / 255.0f);
      }
  };
  const Image shadow = engine::sdl::RasterizeText("vorple", 124, Color{0, 0, 0, 0.45f});
  const Image word = engine::sdl::RasterizeText("vorple", 124, FromHex(0xffffff));
  const Image io = engine::sdl::RasterizeText(".io", 124, FromHex(0x6ee7ff));
  if (!word.Empty()) {
    const int top = 144 - word.Height() / 2 - 8;
    stamp(shadow, 306, top + 8);
    stamp(word, 300, top);
    stamp(io, 300 + word.Width(), top);
  }
  return img;
}

void Register(engine::TextureStore& store, std::string name, Image image, ArtOverrides& overrides) {
  if (!overrides.artDir.empty()) {
    const std::filesystem::path file = std::filesystem::path(overrides.artDir) / (name + ".png");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      engine::PictureBudget::Result loaded = overrides.budget.ReadFile(file.string());
      if (loaded.image) {
        store.Add(std::move(name), std::move(*loaded.image));
        return;
      }
      if (!loaded.overBudget) {
        engine::Log::Warning("Art: {} is not a usable PNG ({}); drawing it instead", file.string(), loaded.error);
      } else if (!overrides.budgetLogged) {
        overrides.budgetLogged = true;
        engine::Log::Warning("Art: the pictures in {} pass their budget of {} MiB decoded from {} on; drawing the "
                             "rest instead",
                             overrides.artDir, overrides.budget.Total() >> 20, file.filename().string());
      }
    }
  }
  store.Add(std::move(name), std::move(image));
}

}  // namespace

const std::vector<SkinColors>& DefaultSkins() {
  static const std::vector<SkinColors> skins = {
      {FromHex(0x4ade80), FromHex(0x166534)},  // green
      {FromHex(0x38bdf8), FromHex(0x1e3a8a)},  // sky
      {FromHex(0xf472b6), FromHex(0x7e22ce)},  // pink
      {FromHex(0xfacc15), FromHex(0xc2410c)},  // yellow
      {FromHex(0xf87171), FromHex(0x7f1d1d)},  // red
      {FromHex(0xa78bfa), FromHex(0x312e81)},  // violet
      {FromHex(0x2dd4bf), FromHex(0xf0fdfa)},  // teal
      {FromHex(0xfb923c), FromHex(0x1c1917)},  // orange
      {FromHex(0xe5e7eb), FromHex(0x374151)},  // silver
      {FromHex(0x84cc16), FromHex(0xfef08a)},  // lime
      {FromHex(0x60a5fa), FromHex(0xfde047)},  // blue and gold
      {FromHex(0x1f2937), FromHex(0xef4444), FromHex(0xfde68a)},  // black with red
  };
  return skins;
}

Color PelletColor(int colour) {
  static const std::array<Color, art::kPelletColors> colours = {
      FromHex(0xff5d73), FromHex(0xffd23f), FromHex(0x6ee7ff), FromHex(0x7cff6b),
      FromHex(0xc77dff), FromHex(0xff9f43), FromHex(0xff7ae0), FromHex(0xf5f5f5)};
  return colours[static_cast<size_t>(((colour % art::kPelletColors) + art::kPelletColors) % art::kPelletColors)];
}

void AddSkinArt(engine::TextureStore& store, int skin, const SkinColors& colors) {
  store.Add(art::HeadName(skin), MakeHead(colors));
  store.Add(art::TailName(skin), MakeTail(colors));
}

engine::Image MakeHeadImage(const SkinColors& colors) { return MakeHead(colors); }
engine::Image MakePelletImage(Color colour) { return MakePellet(colour); }
void RegisterArt(engine::TextureStore& store, std::string name, Image image, ArtOverrides& overrides) {
  Register(store, std::move(name), std::move(image), overrides);
}

void AddGeneratedArt(engine::TextureStore& store, const std::string& artDir, const std::vector<SkinLook>* catalogueLooks,
                     std::size_t budgetBytes) {
  ArtOverrides overrides(artDir, budgetBytes);
  const auto& skins = DefaultSkins();
  if (catalogueLooks) AddSkinCatalogueArt(store, *catalogueLooks, overrides);
  for (size_t i = 0; i < (catalogueLooks ? 0 : skins.size()); ++i) {
    const int skin = static_cast<int>(i);
    Register(store, art::HeadName(skin), MakeHead(skins[i]), overrides);
    Register(store, art::TailName(skin), MakeTail(skins[i]), overrides);
  }
  store.Add(std::string(art::kPlain), Image(4, 4, {255, 255, 255, 255}));
  Register(store, std::string(art::kHeadMask), MakeHeadMask(), overrides);
  for (int k = 0; k < art::kPelletColors; ++k) Register(store, art::PelletName(k), MakePellet(PelletColor(k)), overrides);
  Register(store, std::string(art::kGlow), MakeGlow(), overrides);
  Register(store, std::string(art::kArenaSafe),
           MakeFloor({FromHex(0x1a2138), FromHex(0x1f2843), FromHex(0x0e1222), FromHex(0x2a3558)}), overrides);
  Register(store, std::string(art::kArenaWarning),
           MakeFloor({FromHex(0x33280f), FromHex(0x3d3012), FromHex(0x1a1306), FromHex(0x5c4716)}), overrides);
  Register(store, std::string(art::kArenaDanger),
           MakeFloor({FromHex(0x3a1117), FromHex(0x45141b), FromHex(0x1c0609), FromHex(0x6b1c26)}), overrides);
  Register(store, std::string(art::kDpadBase), MakeDpadBase(), overrides);
  Register(store, std::string(art::kDpadArrow), MakeDpadArrow(), overrides);
  Register(store, std::string(art::kDpadKnob), MakeDpadKnob(), overrides);
  Register(store, std::string(art::kDpadPressed), MakeDpadPressed(), overrides);
  for (size_t i = 0; i < std::size(kIconMakers); ++i) Register(store, art::kIcons[i], kIconMakers[i](), overrides);
  Register(store, std::string(art::kLogo), MakeLogo(skins[0]), overrides);
  AddTutorialArt(store, MakeTutorialClip());
}

}  // namespace vorple::app
