/*
 * Turns text runs into placed glyphs and draws them in one of two ways: Draw copies tinted
 * textures to the SDL renderer, while Prepare and DrawInto blend coverage images into an Image.
 * Both ways, and Bounds, go through Layout, which aligns the lines and walks the pen. Advances and
 * textures live in glyphs_, coverage in coverage_ and open fonts in fonts_, all filled on demand.
 * Prepare has to run before Bounds or DrawInto, because those two look glyphs up without creating
 * them.
 */
#include "engine/sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/sdl/SdlLibrary.h"

namespace engine::sdl {

namespace {
constexpr int kMinSize = 4;
constexpr int kMaxSize = 256;
constexpr size_t kMaxFonts = 24;
// Applied to glyphs_ and coverage_ separately. A full cache is emptied as a whole, so no order of
// use has to be tracked.
constexpr size_t kMaxGlyphs = 4096;

// The size fills the upper 32 bits and the code point the lower, so two pairs cannot collide: size
// 16 with U+0041 gives 0x1000000041.
uint64_t Key(int size, uint32_t cp) { return (static_cast<uint64_t>(size) << 32) | cp; }
}  // namespace

// The lead byte tells how many continuation bytes follow and which of its own bits count. For C3
// A9, C3 & 1F is 3, and (3 << 6) | 29 gives E9. `i` must be below s.size() on entry; it moves by
// at least one byte, so a caller's loop ends even on bad input.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0 || b0 > 0xF4) return 0xFFFD;
  uint32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that does not fit is left unread and starts the next code point: C3 41 yields
    // U+FFFD, then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

std::string SdlText::FindFont() {
  // Returned without a look at the file; the constructor's trial open does that. An empty variable
  // counts as unset.
  if (const char* env = std::getenv("VORPLE_FONT"); env && *env) return env;
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

// Each failure leaves fontPath_ empty, which the other methods take as the sign to measure with
// fallback_ and draw nothing.
SdlText::SdlText(SDL_Renderer* renderer, std::string fontPath) : renderer_(renderer) {
  if (!SdlLibrary::Get()) return;  // logged by the loader; no text is drawn
  if (Sdl().TTF_Init() != 0) {
    Log::Warning("Text: SDL_ttf did not start: {}", Sdl().SDL_GetError());
    return;
  }
  fontPath_ = fontPath.empty() ? FindFont() : std::move(fontPath);
  if (fontPath_.empty()) return;
  // Open once now so a bad path shows at start-up, not at the first text.
  if (!FontAt(16)) {
    Log::Warning("Text: cannot open the font {}: {}", fontPath_, Sdl().SDL_GetError());
    fontPath_.clear();
  }
}

SdlText::~SdlText() {
  // Destroying textures needs their renderer, so this object must go before the SDL_Renderer.
  // Fonts are closed before TTF_Quit shuts down the library behind them.
  for (auto& [key, g] : glyphs_)
    if (g.texture) Sdl().SDL_DestroyTexture(g.texture);
  for (auto& [size, font] : fonts_) Sdl().TTF_CloseFont(font);
  if (SdlLibrary::Get() && Sdl().TTF_WasInit()) Sdl().TTF_Quit();
}

// Whole sizes let close heights share one font and its glyphs: 15.6 gives 16, 0 gives 4 and 1000
// gives 256.
int SdlText::SizeFor(float pixelHeight) {
  return std::clamp(static_cast<int>(std::lround(pixelHeight)), kMinSize, kMaxSize);
}

// Null when there is no path or the open fails; a failure is not cached, so the next call tries
// again. Opening a 25th size first closes the other 24 and clears glyphs_, which ends the life of
// earlier font pointers and Glyph references.
TTF_Font* SdlText::FontAt(int size) const {
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  if (fontPath_.empty()) return nullptr;
  if (fonts_.size() >= kMaxFonts) {
    // Sizes come from layout and animation; keep the set bounded.
    for (auto& [key, g] : glyphs_)
      if (g.texture) Sdl().SDL_DestroyTexture(g.texture);
    glyphs_.clear();
    for (auto& [s, f] : fonts_) Sdl().TTF_CloseFont(f);
    fonts_.clear();
  }
  TTF_Font* font = Sdl().TTF_OpenFont(fontPath_.c_str(), size);
  if (font) {
    Sdl().TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(size, font);
  }
  return font;
}

const SdlText::Glyph* SdlText::FindGlyph(int size, uint32_t cp) const {
  auto it = glyphs_.find(Key(size, cp));
  return it == glyphs_.end() ? nullptr : &it->second;
}

// An entry may be filled in two steps: measuring stores the advance, and the first draw adds the
// texture. A hit therefore counts only if it is already rendered or no texture is wanted.
SdlText::Glyph& SdlText::GlyphAt(int size, uint32_t cp, bool needTexture) const {
  if (auto it = glyphs_.find(Key(size, cp)); it != glyphs_.end() && (it->second.rendered || !needTexture))
    return it->second;
  if (glyphs_.size() >= kMaxGlyphs) {
    for (auto& [key, g] : glyphs_)
      if (g.texture) Sdl().SDL_DestroyTexture(g.texture);
    glyphs_.clear();
  }
  TTF_Font* font = FontAt(size);  // first: opening a font may empty the cache
  Glyph& g = glyphs_[Key(size, cp)];
  if (!font) return g;
  if (g.advance == 0 && !g.rendered) {
    int minx, maxx, miny, maxy, advance;
    if (Sdl().TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) g.advance = advance;
  }
  if (needTexture && !g.rendered) {
    // Set before the attempt, so a glyph that cannot be rendered is tried once and not on each
    // draw.
    g.rendered = true;
    if (cp != ' ' && cp != '\t') {
      if (SDL_Surface* s = Sdl().TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255})) {
        g.texture = Sdl().SDL_CreateTextureFromSurface(renderer_, s);
        g.width = s->w;
        g.height = s->h;
        if (g.texture) {
          Sdl().SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
          Sdl().SDL_SetTextureScaleMode(g.texture, SDL_ScaleModeLinear);
        }
        Sdl().SDL_FreeSurface(s);
      }
    }
  }
  return g;
}

// Example: a height of 10.4 uses the font at 10, and advances that add up to 50 are reported as
// 52.
float SdlText::Width(std::string_view utf8, float pixelHeight) const {
  if (fontPath_.empty()) return fallback_.Width(utf8, pixelHeight);
  const int size = SizeFor(pixelHeight);
  int width = 0;
  for (size_t i = 0; i < utf8.size();) width += GlyphAt(size, NextCodePoint(utf8, i), false).advance;
  // Drawn at the rounded size; report the width at the asked size.
  return static_cast<float>(width) * pixelHeight / static_cast<float>(size);
}

float SdlText::LineHeight(float pixelHeight) const {
  if (fontPath_.empty()) return fallback_.LineHeight(pixelHeight);
  const int size = SizeFor(pixelHeight);
  TTF_Font* font = FontAt(size);
  return font ? static_cast<float>(Sdl().TTF_FontLineSkip(font)) * pixelHeight / static_cast<float>(size)
              : fallback_.LineHeight(pixelHeight);
}

namespace {
// Measures from the caches only, for drawing on several threads.
class CachedMeasure : public TextMeasure {
 public:
  explicit CachedMeasure(const SdlText& text) : text_(text) {}
  float Width(std::string_view utf8, float pixelHeight) const override {
    // Needs no clamp, as Layout passes a size that has already been through SizeFor.
    return text_.CachedWidth(utf8, static_cast<int>(std::lround(pixelHeight)));
  }
  float LineHeight(float pixelHeight) const override { return text_.LineHeight(pixelHeight); }

 private:
  const SdlText& text_;
};
}  // namespace

float SdlText::CachedWidth(std::string_view utf8, int size) const {
  int width = 0;
  for (size_t i = 0; i < utf8.size();)
    if (const Glyph* g = FindGlyph(size, NextCodePoint(utf8, i))) width += g->advance;
  return static_cast<float>(width);
}

// Measures at the whole size and not at run.pixelHeight, so the scale factor in Width is 1 and a
// line's width equals the sum of the pen's steps. `draw` must return the glyph's advance, which
// moves the pen.
template <class DrawGlyph>
void SdlText::Layout(const TextRun& run, const TextMeasure& measure, DrawGlyph&& draw) const {
  const int size = SizeFor(run.pixelHeight);
  const float lineHeight = measure.LineHeight(static_cast<float>(size));
  float y = run.position.y;
  ForEachLine(measure, run.text, static_cast<float>(size), run.boxWidth, [&](std::string_view line) {
    const float w = measure.Width(line, static_cast<float>(size));
    float x = run.position.x;
    if (run.boxWidth > 0.0f) {
      if (run.align == TextAlign::Center) x += (run.boxWidth - w) * 0.5f;
      if (run.align == TextAlign::Right) x += run.boxWidth - w;
    } else {
      if (run.align == TextAlign::Center) x -= w * 0.5f;
      if (run.align == TextAlign::Right) x -= w;
    }
    // A whole start plus whole advances keeps glyphs on the pixel grid. y keeps its fraction from
    // line to line and is rounded only when handed out, so rounding errors do not add up.
    float pen = std::round(x);
    for (size_t i = 0; i < line.size();) {
      const uint32_t cp = NextCodePoint(line, i);
      pen += draw(size, cp, pen, std::round(y));
    }
    y += lineHeight;
  });
}

void SdlText::Draw(const TextRun& run) {
  if (fontPath_.empty()) {
    if (!warned_) Log::Warning("Text: no font found; set VORPLE_FONT to a .ttf file");
    warned_ = true;
    return;
  }
  Layout(run, *this, [&](int size, uint32_t cp, float x, float y) {
    Glyph& g = GlyphAt(size, cp, true);
    if (g.texture) {
      // Runs share the texture, so both modulations are set before each copy; otherwise the last
      // run's colour would stay on it.
      Sdl().SDL_SetTextureColorMod(g.texture, run.color.r, run.color.g, run.color.b);
      Sdl().SDL_SetTextureAlphaMod(g.texture, run.color.a);
      const SDL_FRect dst{x, y, static_cast<float>(g.width), static_cast<float>(g.height)};
      Sdl().SDL_RenderCopyF(renderer_, g.texture, nullptr, &dst);
    }
    return static_cast<float>(g.advance);
  });
}

void SdlText::Prepare(const TextRun& run) {
  if (fontPath_.empty()) {
    if (!warned_) Log::Warning("Text: no font found; set VORPLE_FONT to a .ttf file");
    warned_ = true;
    return;
  }
  LineHeight(run.pixelHeight);
  // The same walk as DrawInto, but it only stores what that will look up: images in coverage_ and
  // advances in glyphs_. It changes both maps, so it must not overlap with DrawInto or Bounds on
  // another thread.
  Layout(run, *this, [&](int size, uint32_t cp, float, float) {
    CoverageAt(size, cp);
    return static_cast<float>(GlyphAt(size, cp, false).advance);
  });
}

// Blanks and glyphs that fail to render keep an entry with an empty image, so the work is not
// repeated. The images own their pixels and stay valid when FontAt closes the fonts.
const SdlText::Coverage& SdlText::CoverageAt(int size, uint32_t cp) {
  if (auto it = coverage_.find(Key(size, cp)); it != coverage_.end()) return it->second;
  if (coverage_.size() >= kMaxGlyphs) coverage_.clear();
  TTF_Font* font = FontAt(size);
  Coverage& c = coverage_[Key(size, cp)];
  if (c.made || !font) return c;
  c.made = true;
  if (cp == ' ' || cp == '\t') return c;
  SDL_Surface* s = Sdl().TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255});
  if (!s) return c;
  // RGBA32 means that byte order in memory on any machine, so alpha is byte 3 of a pixel. Rows are
  // stepped by pitch because SDL may pad them.
  if (SDL_Surface* rgba = Sdl().SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
    c.alpha = Image(rgba->w, rgba->h);
    const auto* src = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
      for (int x = 0; x < rgba->w; ++x) c.alpha.Set(x, y, {255, 255, 255, src[y * rgba->pitch + x * 4 + 3]});
    Sdl().SDL_FreeSurface(rgba);
  }
  Sdl().SDL_FreeSurface(s);
  return c;
}

Rect SdlText::Bounds(const TextRun& run) const {
  // From the same layout as drawing, widened by a glyph's overhang.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  const CachedMeasure measure(*this);
  Layout(run, measure, [&](int size, uint32_t cp, float x, float y) {
    const Glyph* g = FindGlyph(size, cp);
    auto it = coverage_.find(Key(size, cp));
    const float w = it != coverage_.end() ? static_cast<float>(it->second.alpha.Width()) : 0.0f;
    const float h = it != coverage_.end() ? static_cast<float>(it->second.alpha.Height()) : 0.0f;
    x0 = std::min(x0, x); y0 = std::min(y0, y);
    x1 = std::max(x1, x + w); y1 = std::max(y1, y + h);
    return g ? static_cast<float>(g->advance) : 0.0f;
  });
  // Still the inverted start values: the layout placed no glyph.
  if (x1 < x0) return {};
  // Two pixels on each side: a glyph at x 10 that is 12 wide gives a left edge of 8 and a width of
  // 16.
  return {x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4};
}

void SdlText::DrawInto(const TextRun& run, Image& target, Rect clip) const {
  if (fontPath_.empty()) return;
  // A pixel counts when its index is at or past the near edge and before the far one: x 10.5 with
  // width 5 covers 11 to 15. The limits to the target keep writes inside the image.
  const int cx0 = std::max(0, static_cast<int>(std::ceil(clip.x)));
  const int cy0 = std::max(0, static_cast<int>(std::ceil(clip.y)));
  const int cx1 = std::min(target.Width(), static_cast<int>(std::ceil(clip.x + clip.width)));
  const int cy1 = std::min(target.Height(), static_cast<int>(std::ceil(clip.y + clip.height)));
  const Color tint{run.color.r / 255.0f, run.color.g / 255.0f, run.color.b / 255.0f, run.color.a / 255.0f};
  const CachedMeasure measure(*this);
  Layout(run, measure, [&](int size, uint32_t cp, float fx, float fy) {
    const Glyph* g = FindGlyph(size, cp);
    auto it = coverage_.find(Key(size, cp));
    if (it != coverage_.end() && !it->second.alpha.Empty()) {
      const Image& alpha = it->second.alpha;
      const int ox = static_cast<int>(fx), oy = static_cast<int>(fy);
      for (int y = std::max(oy, cy0); y < std::min(oy + alpha.Height(), cy1); ++y)
        for (int x = std::max(ox, cx0); x < std::min(ox + alpha.Width(), cx1); ++x) {
          const uint8_t a = alpha.At(x - ox, y - oy).a;
          if (a) target.Blend(x, y, tint, a / 255.0f);
        }
    }
    return g ? static_cast<float>(g->advance) : 0.0f;
  });
}

// Works without an SdlText. TTF_Init counts its calls, so the TTF_Quit at the end does not shut
// the library down under a live SdlText. It is tested last, so the early return has nothing to
// undo.
Image RasterizeText(std::string_view utf8, int pixelHeight, Color color, std::string fontPath) {
  if (fontPath.empty()) fontPath = SdlText::FindFont();
  if (fontPath.empty() || utf8.empty() || !SdlLibrary::Get() || Sdl().TTF_Init() != 0) return {};
  Image image;
  if (TTF_Font* font = Sdl().TTF_OpenFont(fontPath.c_str(), std::clamp(pixelHeight, kMinSize, kMaxSize))) {
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    if (SDL_Surface* s = Sdl().TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
      if (SDL_Surface* rgba = Sdl().SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
        image = Image(rgba->w, rgba->h);
        const auto* src = static_cast<const unsigned char*>(rgba->pixels);
        const Color32 tint = Color32::From(color);
        for (int y = 0; y < rgba->h; ++y)
          for (int x = 0; x < rgba->w; ++x) {
            const unsigned char* p = src + y * rgba->pitch + x * 4;
            image.Set(x, y, {static_cast<uint8_t>(p[0] * tint.r / 255), static_cast<uint8_t>(p[1] * tint.g / 255),
                             static_cast<uint8_t>(p[2] * tint.b / 255), static_cast<uint8_t>(p[3] * tint.a / 255)});
          }
        Sdl().SDL_FreeSurface(rgba);
      }
      Sdl().SDL_FreeSurface(s);
    }
    Sdl().TTF_CloseFont(font);
  }
  Sdl().TTF_Quit();
  return image;
}

}  // namespace engine::sdl
