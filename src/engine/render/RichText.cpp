#include "engine/render/RichText.h"

#include <array>
#include <utility>

namespace engine {

namespace {
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr int kMaxDepth = 16;  // deeper nesting is shown as text
}  // namespace

bool ParseColor(std::string_view v, Color& out) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    const std::string_view h = v.substr(1);
    for (char c : h)
      if (Hex(c) < 0) return false;
    auto pair = [&](size_t i) { return (Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.0f; };
    auto single = [&](size_t i) { return Hex(h[i]) * 17 / 255.0f; };
    switch (h.size()) {
      case 3: out = {single(0), single(1), single(2), 1}; return true;
      case 4: out = {single(0), single(1), single(2), single(3)}; return true;
      case 6: out = {pair(0), pair(2), pair(4), 1}; return true;
      case 8: out = {pair(0), pair(2), pair(4), pair(6)}; return true;
      default: return false;
    }
  }
  static constexpr std::array<std::pair<std::string_view, uint32_t>, 14> kNames = {{
      {"black", 0x000000}, {"white", 0xffffff}, {"red", 0xff0000}, {"green", 0x008000},
      {"blue", 0x0000ff}, {"yellow", 0xffff00}, {"orange", 0xffa500}, {"purple", 0x800080},
      {"cyan", 0x00ffff}, {"aqua", 0x00ffff}, {"magenta", 0xff00ff}, {"lime", 0x00ff00},
      {"grey", 0x808080}, {"gray", 0x808080},
  }};
  for (const auto& [name, rgb] : kNames)
    if (v == name) {
      out = {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
      return true;
    }
  return false;
}

void ParseRichText(std::string_view text, Color base, std::vector<RichSpan>& out) {
  std::array<Color, kMaxDepth + 1> stack{};
  int depth = 0;
  stack[0] = base;
  size_t spanStart = 0, i = 0;
  auto flush = [&](size_t end) {
    if (end > spanStart) out.push_back({text.substr(spanStart, end - spanStart), stack[static_cast<size_t>(depth)]});
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const size_t close = text.find('>', i);
    if (close == std::string_view::npos) break;
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    Color c;
    if (tag.substr(0, 6) == "color=" && depth < kMaxDepth && ParseColor(tag.substr(6), c)) {
      flush(i);
      stack[static_cast<size_t>(++depth)] = c;
      i = spanStart = close + 1;
    } else if (tag == "/color" && depth > 0) {
      flush(i);
      --depth;
      i = spanStart = close + 1;
    } else {
      ++i;  // not a tag of ours: keep it as text
    }
  }
  flush(text.size());
}

}  // namespace engine
