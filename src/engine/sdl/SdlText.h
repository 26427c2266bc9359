#pragma once
// Text with SDL_ttf: one font file opened at each pixel height in use, and a
// glyph cache of white glyph textures tinted per draw. Also the real
// TextMeasure, so UI layout and drawing agree to the pixel.
//
// The font is found at run time: $VORPLE_FONT if set, else DejaVu Sans Bold
// from fonts-dejavu-core. Without a font, text is skipped (one warning) and
// measuring falls back to the fixed-advance stand-in.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextMeasure.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine::sdl {

class SdlText : public TextMeasure, public SoftwareText {
 public:
  explicit SdlText(SDL_Renderer* renderer, std::string fontPath = {});
  ~SdlText() override;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;

  bool HasFont() const { return !fontPath_.empty(); }
  const std::string& FontPath() const { return fontPath_; }

  float Width(std::string_view utf8, float pixelHeight) const override;
  float LineHeight(float pixelHeight) const override;

  // Draws with the renderer (glyph textures).
  void Draw(const TextRun& run);
  // The software path: Prepare fills the glyph caches for a run; DrawInto
  // then only reads them (safe from several threads at once).
  void Prepare(const TextRun& run) override;
  void DrawInto(const TextRun& run, Image& target, Rect clip) const override;
  Rect Bounds(const TextRun& run) const override;
  // Width from the caches alone; glyphs not cached count as zero.
  float CachedWidth(std::string_view utf8, int size) const;

  // The font file used when none is given: $VORPLE_FONT, else the first
  // installed candidate; empty when there is none.
  static std::string FindFont();

 private:
  struct Glyph {
    SDL_Texture* texture = nullptr;  // null for blanks and missing glyphs
    int advance = 0;
    int width = 0;
    int height = 0;
    bool rendered = false;
  };
  struct Coverage {
    Image alpha;  // white glyph, coverage in alpha
    bool made = false;
  };
  TTF_Font* FontAt(int size) const;
  const Coverage& CoverageAt(int size, uint32_t codePoint);
  // Places each glyph of a run: draw(size, codePoint, x, y) at the top left
  // of its cell.
  template <class DrawGlyph>
  void Layout(const TextRun& run, const TextMeasure& measure, DrawGlyph&& draw) const;
  Glyph& GlyphAt(int size, uint32_t codePoint, bool needTexture) const;
  const Glyph* FindGlyph(int size, uint32_t codePoint) const;
  static int SizeFor(float pixelHeight);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  FixedTextMeasure fallback_;
  mutable std::map<int, TTF_Font*> fonts_;
  mutable std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, Coverage> coverage_;
  bool warned_ = false;
};

// Draws one line of text into a new image (for generated art such as a
// logo): white glyphs tinted with the colour, straight alpha. Empty when no
// font can be opened.
engine::Image RasterizeText(std::string_view utf8, int pixelHeight, engine::Color color, std::string fontPath = {});

// Decodes one code point and advances `i`; bad bytes read as U+FFFD.
uint32_t NextCodePoint(std::string_view utf8, size_t& i);

}  // namespace engine::sdl
