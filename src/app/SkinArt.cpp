// The skin catalogue's art: per skin a head in its colours with its eyes, a
// tail texture of its pattern and the pellet its death drops in its colour;
// the lock badges of locked tiles and the platform buttons, as plain letter
// badges of our own; and the few shapes the skins screen is built from.
//
// Tails are drawn by stretching the texture along the whole tail, so a
// pattern can only run across the tail (from rim to rim), never along it:
// each pattern is a different cross-section, symmetric about the middle so
// the round joins continue it.
#include <fmt/format.h>

#include <cmath>

#include "app/Art.h"
#include "engine/render/Image.h"
#include "engine/sdl/SdlText.h"
#include "progression/SkinStoreManager.h"

namespace vorple::app {

using engine::Color;
using engine::FromHex;
using engine::Image;
using engine::Mix;
using engine::Shade;
using engine::SmoothStep;
using engine::Vec2;

namespace {

// d: 0 in the middle of the tail, 1 at its rim.
Color TailCross(const SkinLook& look, float d) {
  const Color p = look.primary, s = look.secondary;
  Color body = Mix(Shade(p, 1.15f), Shade(p, 0.7f), d * d);
  auto band = [&](float centre, float half) { return SmoothStep(0.06f, 0.0f, std::abs(d - centre) - half); };
  switch (look.pattern) {
    case SkinPattern::Solid: break;
    case SkinPattern::Stripes:  // a band down each side
      body = Mix(body, Mix(s, Shade(s, 0.8f), d), band(0.42f, 0.06f) * 0.85f);
      break;
    case SkinPattern::Dots:  // a bead of the second colour down the spine
      body = Mix(body, Mix(Shade(s, 1.25f), s, d * 4.0f), SmoothStep(0.26f, 0.14f, d) * 0.9f);
      break;
    case SkinPattern::Zigzag:  // three thin bands, alternating colours
      body = Mix(body, s, band(0.0f, 0.04f) * 0.9f);
      body = Mix(body, Shade(s, 1.2f), band(0.32f, 0.03f) * 0.9f);
      body = Mix(body, s, band(0.62f, 0.03f) * 0.9f);
      break;
    case SkinPattern::Scales: {  // plates that darken toward each edge, ridged
      const float ridge = 0.5f + 0.5f * std::cos(d * 3.14159265f * 5.0f);
      body = Mix(Mix(p, s, d * 0.9f), Shade(p, 1.2f), ridge * 0.25f * (1.0f - d));
      break;
    }
  }
  body = Mix(body, Color{1, 1, 1, 1}, SmoothStep(0.22f, 0.0f, d) * 0.18f);  // sheen on the back
  const float edge = SmoothStep(0.8f, 0.92f, d);
  return Mix(body, Shade(p, 0.42f), edge).WithAlpha(SmoothStep(1.0f, 0.93f, d));
}

Image MakePatternTail(const SkinLook& look) {
  Image img(16, 64);
  img.Shade([&](Vec2 p) { return TailCross(look, std::abs(p.y - 32.0f) / 32.0f); });
  return img;
}

void Stamp(Image& img, const Image& text, int ox, int oy) {
  for (int y = 0; y < text.Height(); ++y)
    for (int x = 0; x < text.Width(); ++x) {
      const engine::Pixel t = text.At(x, y);
      if (t.a) img.Blend(ox + x, oy + y, Color{t.r / 255.0f, t.g / 255.0f, t.b / 255.0f, 1}, t.a / 255.0f);
    }
}

void StampCentred(Image& img, std::string_view word, int height, Color colour, Vec2 centre) {
  const Image text = engine::sdl::RasterizeText(word, height, colour);
  if (text.Empty()) return;  // no font installed: the shape alone
  Stamp(img, text, static_cast<int>(centre.x) - text.Width() / 2, static_cast<int>(centre.y) - text.Height() / 2);
}

// A padlock with a keyhole, a letter or a play mark on its body.
Image MakeLock(Color body, std::string_view letter, bool video) {
  Image img(128, 128);
  img.FillRing({64, 50}, 26, 9, Color{0.92f, 0.94f, 0.98f, 1});
  img.FillRoundedRect({22, 52, 84, 64}, 12, Shade(body, 0.55f));
  img.FillRoundedRect({26, 55, 76, 57}, 10, body);
  if (video) {
    const Vec2 t[3] = {{54, 68}, {80, 84}, {54, 100}};
    img.FillPolygon(t, Color{1, 1, 1, 1});
  } else if (!letter.empty()) {
    StampCentred(img, letter, 44, Color{1, 1, 1, 1}, {64, 84});
  } else {
    img.FillCircle({64, 78}, 8, Shade(body, 0.4f));
    img.FillRoundedRect({60, 80, 8, 20}, 3, Shade(body, 0.4f));
  }
  return img;
}

// A wide rounded button in the platform's colour with its letter in a
// round badge at the left.
Image MakePlatformButton(Color colour, std::string_view letter) {
  Image img(256, 96);
  img.FillRoundedRect({0, 4, 256, 92}, 30, Shade(colour, 0.55f));
  img.FillRoundedRect({0, 0, 256, 88}, 30, colour);
  img.FillCircle({46, 44}, 30, Color{1, 1, 1, 1});
  StampCentred(img, letter, 40, Shade(colour, 0.8f), {46, 44});
  return img;
}

Image MakeRounded(int w, int h, float radius) {
  Image img(w, h);
  img.FillRoundedRect({0, 0, static_cast<float>(w), static_cast<float>(h)}, radius, Color{1, 1, 1, 1});
  return img;
}

// The mark on a button that shows an ad: a play sign in a round badge.
Image MakeAdMark(Color badge) {
  Image img(128, 128);
  img.FillCircle({64, 64}, 60, Shade(badge, 0.6f));
  img.FillCircle({64, 64}, 54, badge);
  const Vec2 t[3] = {{50, 38}, {92, 64}, {50, 90}};
  img.FillDistance({0, 0, 128, 128}, [&](Vec2 p) { return engine::PolygonDistance(p, t) - 4.0f; }, Color{1, 1, 1, 1});
  return img;
}

// The try popup's wheel: eight wedges, alternating.
Image MakeWheel() {
  Image img(256, 256);
  const Vec2 c{128, 128};
  img.FillCircle(c, 124, FromHex(0x0e1222));
  for (int k = 0; k < 8; ++k) {
    std::vector<Vec2> wedge{c};
    for (int a = 0; a <= 45; a += 5)
      wedge.push_back(c + engine::Rotate(Vec2{0, -116}, static_cast<float>(k * 45 + a)));
    img.FillPolygon(wedge, k % 2 ? FromHex(0xffd23f) : FromHex(0x6ee7ff));
  }
  img.FillRing(c, 120, 6, Color{1, 1, 1, 1});
  img.FillCircle(c, 22, Color{1, 1, 1, 1});
  return img;
}

Image MakeWheelPointer() {
  Image img(64, 64);
  const Vec2 t[3] = {{10, 10}, {54, 10}, {32, 56}};
  img.FillDistance({0, 0, 64, 64}, [&](Vec2 p) { return engine::PolygonDistance(p, t) - 3.0f; }, Color{1, 1, 1, 1});
  return img;
}

}  // namespace

void AddSkinCatalogueArt(engine::TextureStore& store, const std::vector<SkinLook>& looks, ArtOverrides& overrides) {
  for (size_t i = 0; i < looks.size(); ++i) {
    const int skin = static_cast<int>(i);
    const SkinLook& look = looks[i];
    RegisterArt(store, art::HeadName(skin), MakeHeadImage({look.primary, look.secondary, look.eye}), overrides);
    RegisterArt(store, art::TailName(skin), MakePatternTail(look), overrides);
    RegisterArt(store, SkinDropTexture(skin), MakePelletImage(Shade(look.primary, 1.1f)), overrides);
  }
  namespace N = SkinArtNames;
  const Color grey = FromHex(0x4b5563);
  RegisterArt(store, N::Lock, MakeLock(grey, {}, false), overrides);
  RegisterArt(store, N::VideoLock, MakeLock(FromHex(0x7c3aed), {}, true), overrides);
  struct Platform {
    const char* lock;
    const char* button;
    Color colour;
    const char* letter;
  };
  const Platform platforms[] = {{N::FacebookLock, N::FacebookButton, FromHex(0x3b5bdb), "F"},
                                {N::TwitterLock, N::TwitterButton, FromHex(0x1c7ed6), "T"},
                                {N::YoutubeLock, N::YoutubeButton, FromHex(0xe03131), "Y"},
                                {N::InstagramLock, N::InstagramButton, FromHex(0xc2255c), "I"}};
  for (const Platform& p : platforms) {
    RegisterArt(store, p.lock, MakeLock(p.colour, p.letter, false), overrides);
    RegisterArt(store, p.button, MakePlatformButton(p.colour, p.letter), overrides);
  }
  RegisterArt(store, N::Rounded, MakeRounded(96, 96, 22), overrides);
  RegisterArt(store, N::Pill, MakeRounded(288, 96, 40), overrides);
  RegisterArt(store, N::Wheel, MakeWheel(), overrides);
  RegisterArt(store, N::WheelPointer, MakeWheelPointer(), overrides);
  RegisterArt(store, std::string(art::kAdButton), MakeAdMark(FromHex(0x7c3aed)), overrides);
  RegisterArt(store, std::string(art::kAdButtonGreen), MakeAdMark(FromHex(0x16a34a)), overrides);
}

}  // namespace vorple::app
