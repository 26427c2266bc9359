#pragma once
// A backend-neutral list of draw commands in pixel space (origin top left, y
// down): coloured or textured triangles grouped by texture, clip rectangles,
// and text runs. The world renderer and the UI canvas fill one each frame; a
// backend (engine/sdl) draws it in order. Textures are named by their interned
// ids. Clear keeps every buffer's capacity, so refilling a list each frame
// allocates nothing once it has warmed up.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextureId.h"

namespace engine {

// Byte colour, straight (not premultiplied) alpha.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(Color c);
  constexpr bool operator==(const Color32&) const = default;
};

// Laid out like the backends' own vertex (position, byte colour, uv) so a
// backend can hand the buffer over without converting it.
struct DrawVertex {
  Vec2 position;
  Color32 color;
  Vec2 uv;
};

enum class TextAlign : uint8_t { Left, Center, Right };

// One line (or, with a box width, a wrapped paragraph) of single-colour text.
// position.y is the top of the first line. Without a box, position.x is the
// left edge, centre or right edge by alignment; with boxWidth > 0 it is the
// box's left edge, words wrap at the box width and lines align inside it.
struct TextRun {
  std::string_view text;  // utf-8, points into the list's own text storage
  Vec2 position;
  float pixelHeight = 16.0f;
  Color32 color;
  TextAlign align = TextAlign::Left;
  float boxWidth = 0.0f;
};

class DrawList {
 public:
  enum class Kind : uint8_t { Triangles, Text };
  static constexpr uint16_t kNoTexture = TextureId::kNone;
  static constexpr int kNoClip = -1;

  struct Command {
    Kind kind = Kind::Triangles;
    uint16_t texture = kNoTexture;  // a TextureId's value
    int clip = kNoClip;             // index in Clips()
    uint32_t firstIndex = 0;        // Triangles: range in Indices()
    uint32_t indexCount = 0;
    uint32_t text = 0;              // Text: index in Texts()
  };

  // Empties the list; capacity is kept.
  void Clear();

  // --- Clipping: commands added while a clip is pushed are cut to it; nested
  // clips intersect. Pixel rectangles (x, y = top left).
  void PushClip(Rect pixels);
  void PopClip();

  // --- Triangles -------------------------------------------------------------
  // Appends vertexCount vertices and indexCount indices to the batch of that
  // texture (none = untextured) and returns where to write them. Indices are
  // into the whole vertex buffer: add baseVertex to each one written.
  // Consecutive calls with the same texture and clip share one command, which
  // is what keeps many sprites of one texture in one draw call. The pointers
  // are valid until the next call that adds to the list.
  struct Reservation {
    DrawVertex* vertices;
    uint32_t* indices;
    uint32_t baseVertex;  // add to every index written
  };
  Reservation Reserve(TextureId texture, uint32_t vertexCount, uint32_t indexCount);
  // Convenience forms on top of Reserve.
  void AddTriangles(TextureId texture, std::span<const DrawVertex> vertices, std::span<const uint32_t> indices);
  // Corners in order: top left, top right, bottom right, bottom left; uv is
  // the texture region for those corners (x, y = uv of the top left).
  void AddQuad(TextureId texture, const Vec2 corners[4], Rect uv, Color32 color);
  void AddRect(Rect pixels, Color32 color);  // untextured, axis aligned

  // --- Text ------------------------------------------------------------------
  void AddText(std::string_view utf8, Vec2 position, float pixelHeight, Color32 color,
               TextAlign align = TextAlign::Left, float boxWidth = 0.0f);

  // --- Reading (backends, tests) ---------------------------------------------
  std::span<const Command> Commands() const { return commands_; }
  std::span<const DrawVertex> Vertices() const { return {vertices_.data(), vertexCount_}; }
  std::span<const uint32_t> Indices() const { return {indices_.data(), indexCount_}; }
  std::span<const Rect> Clips() const { return clips_; }
  std::span<const TextRun> Texts() const { return texts_; }
  static std::string_view TextureName(uint16_t slot) { return TextureId::FromValue(slot).Name(); }
  bool Empty() const { return commands_.empty(); }
  size_t TriangleCount() const { return indexCount_ / 3; }

 private:
  std::vector<Command> commands_;
  // Sized to the most a frame has used; the counts say how much is in use, so
  // a reservation writes in place instead of first clearing what it gets.
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  size_t vertexCount_ = 0, indexCount_ = 0;
  std::vector<Rect> clips_;
  std::vector<int> clipStack_;
  std::vector<TextRun> texts_;
  // Text bytes live in fixed-size pages that never move, so the string views
  // in texts_ stay valid while the list grows.
  struct TextPage {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
  };
  std::string_view StoreText(std::string_view utf8);
  std::vector<TextPage> textPages_;
  size_t textPage_ = 0;  // page being filled
  size_t textUsed_ = 0;  // bytes used in it
};

}  // namespace engine
