/*
 * Builds one ordered list of triangle and text commands over shared vertex, index and text
 * storage. Triangles, quads and rectangles all go through Reserve, which extends the last command
 * or opens a new one, while each text run gets its own command. Both kinds record the clip on top
 * of the stack. Clear resets the counts but keeps the vertex, index and page memory for the next
 * fill.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr size_t kTextPageSize = 8192;

// Adding 0.5 before truncating rounds to nearest: 0.5 gives 127.5, then 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Disjoint inputs give zero size, never negative: spans 0..10 and 20..30 meet at x 20 with width
// 0.
Rect Intersect(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

Color32 Color32::From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

void DrawList::Clear() {
  commands_.clear();
  vertexCount_ = 0;
  indexCount_ = 0;
  clips_.clear();
  clipStack_.clear();
  texts_.clear();
  textPage_ = 0;
  textUsed_ = 0;
}

// Each clip is stored already cut by its parent, so a command needs only the top index. Popping
// leaves clips_ alone because recorded commands still refer to it.
void DrawList::PushClip(Rect pixels) {
  if (!clipStack_.empty()) pixels = Intersect(pixels, clips_[static_cast<size_t>(clipStack_.back())]);
  clips_.push_back(pixels);
  clipStack_.push_back(static_cast<int>(clips_.size() - 1));
}

void DrawList::PopClip() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

// Only the last command can be extended, which keeps draw order. The caller must fill the returned
// space before the next Reserve, whose resize may move both arrays.
DrawList::Reservation DrawList::Reserve(TextureId texture, uint32_t vertexCount, uint32_t indexCount) {
  const uint16_t slot = texture.Get();
  const int clip = clipStack_.empty() ? kNoClip : clipStack_.back();
  if (commands_.empty() || commands_.back().kind != Kind::Triangles || commands_.back().texture != slot ||
      commands_.back().clip != clip) {
    Command c;
    c.kind = Kind::Triangles;
    c.texture = slot;
    c.clip = clip;
    c.firstIndex = static_cast<uint32_t>(indexCount_);
    commands_.push_back(c);
  }
  commands_.back().indexCount += indexCount;
  const auto base = static_cast<uint32_t>(vertexCount_);
  const size_t firstIndex = indexCount_;
  vertexCount_ += vertexCount;
  indexCount_ += indexCount;
  // The vector's size is the room available, not the amount used; with 100 slots, needing 104
  // grows it to 200.
  if (vertexCount_ > vertices_.size()) vertices_.resize(std::max(vertexCount_, vertices_.size() * 2));
  if (indexCount_ > indices_.size()) indices_.resize(std::max(indexCount_, indices_.size() * 2));
  return {vertices_.data() + base, indices_.data() + firstIndex, base};
}

void DrawList::AddTriangles(TextureId texture, std::span<const DrawVertex> vertices,
                            std::span<const uint32_t> indices) {
  auto r = Reserve(texture, static_cast<uint32_t>(vertices.size()), static_cast<uint32_t>(indices.size()));
  std::copy(vertices.begin(), vertices.end(), r.vertices);
  // Incoming indices count from this call's first vertex: with base 8, index 2 becomes 10.
  for (size_t i = 0; i < indices.size(); ++i) r.indices[i] = indices[i] + r.baseVertex;
}

void DrawList::AddQuad(TextureId texture, const Vec2 corners[4], Rect uv, Color32 color) {
  auto r = Reserve(texture, 4, 6);
  r.vertices[0] = {corners[0], color, {uv.x, uv.y}};
  r.vertices[1] = {corners[1], color, {uv.x + uv.width, uv.y}};
  r.vertices[2] = {corners[2], color, {uv.x + uv.width, uv.y + uv.height}};
  r.vertices[3] = {corners[3], color, {uv.x, uv.y + uv.height}};
  const uint32_t b = r.baseVertex;
  const uint32_t idx[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
  std::copy(idx, idx + 6, r.indices);
}

void DrawList::AddRect(Rect p, Color32 color) {
  const Vec2 corners[4] = {{p.x, p.y}, {p.x + p.width, p.y}, {p.x + p.width, p.y + p.height}, {p.x, p.y + p.height}};
  AddQuad({}, corners, {0, 0, 1, 1}, color);
}

std::string_view DrawList::StoreText(std::string_view utf8) {
  if (utf8.empty()) return {};
  // Pages are never resized, so views handed out earlier stay valid until Clear lets their bytes
  // be reused. With 8000 of 8192 bytes used, a 300-byte string moves on and the tail stays empty.
  while (textPage_ < textPages_.size() && textUsed_ + utf8.size() > textPages_[textPage_].size) {
    ++textPage_;
    textUsed_ = 0;
  }
  if (textPage_ == textPages_.size()) {
    const size_t size = std::max(kTextPageSize, utf8.size());
    textPages_.push_back({std::make_unique<char[]>(size), size});
    textUsed_ = 0;
  }
  char* dst = textPages_[textPage_].bytes.get() + textUsed_;
  std::memcpy(dst, utf8.data(), utf8.size());
  textUsed_ += utf8.size();
  return {dst, utf8.size()};
}

void DrawList::AddText(std::string_view utf8, Vec2 position, float pixelHeight, Color32 color, TextAlign align,
                       float boxWidth) {
  if (utf8.empty() || color.a == 0 || pixelHeight <= 0.0f) return;
  TextRun run;
  run.text = StoreText(utf8);
  run.position = position;
  run.pixelHeight = pixelHeight;
  run.color = color;
  run.align = align;
  run.boxWidth = boxWidth;
  texts_.push_back(run);
  // A text command also ends the current triangle batch, so later triangles stay after it.
  Command c;
  c.kind = Kind::Text;
  c.clip = clipStack_.empty() ? kNoClip : clipStack_.back();
  c.text = static_cast<uint32_t>(texts_.size() - 1);
  commands_.push_back(c);
}

}  // namespace engine
