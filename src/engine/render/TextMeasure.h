#pragma once
// How wide a text is at a pixel height: the UI lays out against it, the SDL
// backend implements it with the real font. FixedTextMeasure is the
// deterministic stand-in for headless runs and tests: every code point
// advances the same fraction of the height.
#include <functional>
#include <string_view>

namespace engine {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Width in pixels of one line of utf-8 text (no line breaks) at a height.
  virtual float Width(std::string_view utf8, float pixelHeight) const = 0;
  // Distance between baselines of consecutive lines at a height.
  virtual float LineHeight(float pixelHeight) const = 0;
};

class FixedTextMeasure : public TextMeasure {
 public:
  explicit FixedTextMeasure(float advance = 0.5f, float lineSpacing = 1.2f)
      : advance_(advance), lineSpacing_(lineSpacing) {}
  float Width(std::string_view utf8, float pixelHeight) const override;
  float LineHeight(float pixelHeight) const override { return pixelHeight * lineSpacing_; }

 private:
  float advance_;
  float lineSpacing_;
};

// Code points in a utf-8 string (continuation bytes are not counted).
int CodePointCount(std::string_view utf8);
// The first `codePoints` characters of utf-8 text, never ending inside one.
std::string_view Utf8Prefix(std::string_view utf8, int codePoints);

// Splits text into the lines it shows: at every '\n', and with boxWidth > 0
// also before a word that would cross the box (a word wider than the box gets
// a line of its own). Calls line(text) once per line, in order.
void ForEachLine(const TextMeasure& measure, std::string_view utf8, float pixelHeight, float boxWidth,
                 const std::function<void(std::string_view)>& line);

}  // namespace engine
