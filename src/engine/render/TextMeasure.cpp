/*
 * Counts and cuts utf-8 by code point and breaks text into lines. ForEachLine splits at newlines
 * and passes each paragraph to WrapParagraph, which fits words greedily by the measure's widths.
 * The lines are views into the caller's text, valid only as long as it is.
 */
#include "engine/render/TextMeasure.h"

namespace engine {

int CodePointCount(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string_view Utf8Prefix(std::string_view utf8, int codePoints) {
  int seen = 0;
  // Stops at the lead byte after the last wanted character; a negative count never matches, so the
  // whole text comes back.
  for (size_t i = 0; i < utf8.size(); ++i)
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == codePoints) return utf8.substr(0, i);
  return utf8;
}

float FixedTextMeasure::Width(std::string_view utf8, float pixelHeight) const {
  return static_cast<float>(CodePointCount(utf8)) * advance_ * pixelHeight;
}

namespace {
void WrapParagraph(const TextMeasure& m, std::string_view para, float h, float box,
                   const std::function<void(std::string_view)>& line) {
  if (box <= 0.0f || m.Width(para, h) <= box) {
    line(para);
    return;
  }
  size_t start = 0;  // first byte of the current line
  size_t end = 0;    // end of the last word that fits
  size_t pos = 0;
  while (pos <= para.size()) {
    size_t next = para.find(' ', pos);
    if (next == std::string_view::npos) next = para.size();
    const std::string_view candidate = para.substr(start, next - start);
    // At 5 pixels a character and a box of 30, "one two" measures 35, so "one" goes out and "two"
    // is tried again. Without end > start, a word wider than the box would loop here forever.
    if (end > start && m.Width(candidate, h) > box) {
      line(para.substr(start, end - start));
      start = end;
      while (start < para.size() && para[start] == ' ') ++start;
      end = start;
      continue;  // re-measure this word on the new line
    }
    end = next;
    pos = next + 1;
  }
  if (start < para.size()) line(para.substr(start));
}
}  // namespace

void ForEachLine(const TextMeasure& measure, std::string_view utf8, float pixelHeight, float boxWidth,
                 const std::function<void(std::string_view)>& line) {
  size_t start = 0;
  while (true) {
    const size_t nl = utf8.find('\n', start);
    const std::string_view para = utf8.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    WrapParagraph(measure, para, pixelHeight, boxWidth, line);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

}  // namespace engine
