/*
 * Turns marked-up text into a plain string and a list of styled byte ranges. ParseRichText scans
 * for '<', lets ReadTag decide whether a tag starts there, and pushes or pops a style on a fixed
 * stack. Text between accepted tags is copied as one slice in the style on top of the stack, so a
 * rejected tag needs no special handling: it simply stays in the slice. StripRichText runs the
 * same parser and keeps only the string.
 */
#include "engine/render/RichText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

struct NamedColor {
  std::string_view name;
  Color color;
};

// "green" is half intensity and "lime" the full one; both spellings of grey are listed. Lookup
// ignores case.
constexpr std::array<NamedColor, 18> kNamed{{
    {"black", {0, 0, 0, 1}},          {"white", {1, 1, 1, 1}},          {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},       {"lime", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},           {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},  {"gray", {0.5f, 0.5f, 0.5f, 1}},  {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},   {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"navy", {0, 0, 0.5f, 1}},
    {"teal", {0, 0.5f, 0.5f, 1}},     {"silver", {0.75f, 0.75f, 0.75f, 1}}, {"maroon", {0.5f, 0, 0, 1}},
}};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The casts matter because tolower is undefined for negative values, which utf-8 bytes can be
// where char is signed.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string_view Unquote(std::string_view v) {
  // The size check keeps a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

enum class TagKind { Color, Bold, Italic, Size };

struct Style {
  Color color;
  bool bold = false;
  bool italic = false;
  float size = 0.0f;
  // The kind of tag that pushed this level; a closing tag searches the stack for it.
  TagKind openedBy = TagKind::Color;
  bool operator==(const Style& o) const {
    return color == o.color && bold == o.bold && italic == o.italic && size == o.size;
  }
};

// A tag starting at text[0] == '<': how long it is and what it does.
struct Tag {
  size_t length = 0;  // 0 = not a tag
  bool closing = false;
  TagKind kind = TagKind::Color;
  Color color;
  float size = 0.0f;
};

// Failure is reported only by length 0. Other fields, such as closing, may already be set by then,
// so test the length first.
Tag ReadTag(std::string_view text) {
  Tag tag;
  // Find the end, letting a quoted value hold '>'.
  size_t end = 1;
  bool quoted = false;
  // An unquoted '<' before the '>' gives up at once, so in "a < b <i>" the first '<' is rejected
  // and the real tag is still found when the scan reaches it.
  for (; end < text.size(); ++end) {
    if (text[end] == '"') quoted = !quoted;
    else if (text[end] == '>' && !quoted) break;
    else if (text[end] == '<' && !quoted) return tag;
  }
  if (end >= text.size()) return tag;
  std::string_view body = text.substr(1, end - 1);
  if (body.empty()) return tag;
  if (body.front() == '/') {
    body.remove_prefix(1);
    tag.closing = true;
    if (EqualsNoCase(body, "color")) tag.kind = TagKind::Color;
    else if (EqualsNoCase(body, "b")) tag.kind = TagKind::Bold;
    else if (EqualsNoCase(body, "i")) tag.kind = TagKind::Italic;
    else if (EqualsNoCase(body, "size")) tag.kind = TagKind::Size;
    else return tag;
    tag.length = end + 1;
    return tag;
  }
  // In the short form the whole body, '#' included, is the colour value.
  if (body.front() == '#') {
    auto c = ParseColorValue(body);
    if (!c) return tag;
    tag.kind = TagKind::Color;
    tag.color = *c;
    tag.length = end + 1;
    return tag;
  }
  if (EqualsNoCase(body, "b") || EqualsNoCase(body, "i")) {
    tag.kind = EqualsNoCase(body, "b") ? TagKind::Bold : TagKind::Italic;
    tag.length = end + 1;
    return tag;
  }
  const size_t eq = body.find('=');
  if (eq == std::string_view::npos) return tag;
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = Unquote(body.substr(eq + 1));
  if (EqualsNoCase(name, "color")) {
    auto c = ParseColorValue(value);
    if (!c) return tag;
    tag.kind = TagKind::Color;
    tag.color = *c;
  } else if (EqualsNoCase(name, "size")) {
    float v = 0.0f;
    const auto r = std::from_chars(value.data(), value.data() + value.size(), v);
    // The number must use up the whole value, so "12px" is rejected. Writing the test as !(v > 0)
    // turns away NaN along with zero and negative sizes.
    if (r.ec != std::errc{} || r.ptr != value.data() + value.size() || !(v > 0.0f) || v > 1000.0f) return tag;
    tag.kind = TagKind::Size;
    tag.size = v;
  } else {
    return tag;
  }
  tag.length = end + 1;
  return tag;
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view v) {
  v = Unquote(v);
  if (v.empty()) return std::nullopt;
  if (v.front() == '#') {
    v.remove_prefix(1);
    if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
    for (char c : v)
      if (Hex(c) < 0) return std::nullopt;
    // Channels that are not given stay 1, so three- and six-digit codes are opaque.
    std::array<float, 4> ch{1, 1, 1, 1};
    const bool shortForm = v.size() <= 4;
    const size_t n = shortForm ? v.size() : v.size() / 2;
    for (size_t i = 0; i < n; ++i) {
      // Multiplying by 17 repeats a short digit: 8 becomes 136, the same as 88 in the long form.
      const int value = shortForm ? Hex(v[i]) * 17 : Hex(v[2 * i]) * 16 + Hex(v[2 * i + 1]);
      ch[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
  }
  for (const auto& n : kNamed)
    if (EqualsNoCase(n.name, v)) return n.color;
  return std::nullopt;
}

// "a<b>b</b>c" yields plain "abc" and three runs of one byte each, at offsets 0, 1 and 2, with
// only the middle one bold.
void ParseRichText(std::string_view text, Color base, RichText& out) {
  out.plain.clear();
  out.runs.clear();
  // A small fixed stack: deeper nesting than this is not markup anyone writes,
  // and the excess tags then show as text instead of growing memory.
  constexpr size_t kMaxDepth = 16;
  std::array<Style, kMaxDepth> stack;
  // Level 0 holds the label's own style and is never popped, which leaves room for 15 open tags.
  size_t depth = 1;
  stack[0] = Style{base};

  // Extends the last run when the style has not changed, so tags without visible effect do not
  // split the text. A new run takes its offset from plain's size, so it must be recorded before
  // the piece is appended.
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    const Style& s = stack[depth - 1];
    if (!out.runs.empty()) {
      RichRun& last = out.runs.back();
      if (last.begin + last.length == out.plain.size() && last.color == s.color && last.bold == s.bold &&
          last.italic == s.italic && last.size == s.size) {
        last.length += static_cast<uint32_t>(piece.size());
        out.plain.append(piece);
        return;
      }
    }
    out.runs.push_back({static_cast<uint32_t>(out.plain.size()), static_cast<uint32_t>(piece.size()), s.color, s.bold,
                        s.italic, s.size});
    out.plain.append(piece);
  };

  size_t i = 0;
  size_t literalStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') { ++i; continue; }
    const Tag tag = ReadTag(text.substr(i));
    bool consumed = false;
    if (tag.length > 0) {
      if (tag.closing) {
        // Close the innermost open tag of that kind (and anything opened inside it).
        for (size_t d = depth; d > 1; --d) {
          if (stack[d - 1].openedBy == tag.kind) {
            // The pending text goes out before the depth changes, because it belongs to the style
            // in force before this tag.
            append(text.substr(literalStart, i - literalStart));
            depth = d - 1;
            consumed = true;
            break;
          }
        }
      } else if (depth < kMaxDepth) {
        append(text.substr(literalStart, i - literalStart));
        Style s = stack[depth - 1];
        s.openedBy = tag.kind;
        switch (tag.kind) {
          // Alpha is scaled by the label's alpha, not by that of an enclosing colour tag, so
          // nested colours do not fade each other. A tag alpha of 0.5 on a label at 0.5 gives
          // 0.25.
          case TagKind::Color: s.color = tag.color.WithAlpha(tag.color.a * base.a); break;
          case TagKind::Bold: s.bold = true; break;
          case TagKind::Italic: s.italic = true; break;
          case TagKind::Size: s.size = tag.size; break;
        }
        stack[depth++] = s;
        consumed = true;
      }
    }
    if (consumed) {
      i += tag.length;
      literalStart = i;
    } else {
      // Only one character is passed and literalStart stays put, so malformed tags, closing tags
      // with nothing to close and tags nested too deeply all show as typed.
      ++i;
    }
  }
  // Tags still open here need no closing; their style runs to the end of the text.
  append(text.substr(literalStart));
}

std::string StripRichText(std::string_view text) {
  RichText rt;
  ParseRichText(text, Color::White(), rt);
  return rt.plain;
}

}  // namespace engine
