#pragma once
// Turns the scene's sprite renderers, line renderers and world text labels
// into a pixel-space DrawList as one orthographic camera sees them.
//
// Draw order: sorting order, then creation (objects in creation order, then
// components in the order they were added). Sprites become quads, lines thick
// strips with round joins and caps whose texture runs along the line (u from
// start to end, v across), labels text runs (one per colour tag span). Whatever lies wholly outside the
// view is skipped. The renderer keeps its work buffers between frames so a
// steady scene renders without allocating.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RichText.h"
#include "engine/render/TextMeasure.h"

namespace engine {

class Scene;
class Camera;
class SpriteRenderer;
class LineRenderer;
class TextLabel;

// The camera's mapping from world units to pixels (y up in the world, down
// on screen), fixed for one frame.
struct CameraView {
  Vec2 centre;
  float pixelsPerUnit = 1.0f;
  Vec2 screen;  // pixel size

  static CameraView Of(const Camera& camera);
  Vec2 WorldToPixel(Vec2 w) const {
    return {(w.x - centre.x) * pixelsPerUnit + screen.x * 0.5f, screen.y * 0.5f - (w.y - centre.y) * pixelsPerUnit};
  }
  Vec2 PixelToWorld(Vec2 p) const {
    return {(p.x - screen.x * 0.5f) / pixelsPerUnit + centre.x, (screen.y * 0.5f - p.y) / pixelsPerUnit + centre.y};
  }
};

class WorldRenderer {
 public:
  // Appends the scene as `camera` sees it to `out` (which is not cleared).
  void Render(const Scene& scene, const Camera& camera, DrawList& out);

  // Widths for laying out labels with colour tags; the backend's real
  // measure keeps the pieces flush. Defaults to the fixed-advance stand-in.
  void SetTextMeasure(const TextMeasure* measure) { measure_ = measure ? measure : &fallback_; }

  // Line geometry on its own, in pixels (tests and tools use it directly).
  void AddLine(const LineRenderer& line, const CameraView& view, DrawList& out);

 private:
  struct Item {
    int sortingOrder;
    uint32_t sequence;
    uint8_t kind;  // 0 sprite, 1 line, 2 text
    const void* renderer;
    Vec2 position, scale;  // a sprite's world position and scale, read once
  };
  void AddTiledSprite(const SpriteRenderer& s, Vec2 size, Vec2 centre, const CameraView& view, DrawList& out);
  void AddSprite(const SpriteRenderer& s, Vec2 position, Vec2 scale, const CameraView& view, DrawList& out);
  void AddLabel(const TextLabel& t, const CameraView& view, DrawList& out);
  void AddDisc(DrawList& out, TextureId texture, Vec2 centre, float radius, Color32 color, float u,
               float centreV, float rimV);
  // A pie slice from direction `from` (unit) turning by `sweep` radians.
  void AddArc(DrawList& out, TextureId texture, Vec2 centre, float radius, Vec2 from, float sweep,
              Color32 color, float u, float centreV, float rimV);
  // Points [first, last] of the line being drawn.
  struct Run {
    size_t first, last;
  };
  // One pass of a run of the line: round caps and sharp joins first, then
  // the strip over them, half widths scaled and v mapped to [vLow, 1 - vLow].
  void AddLinePass(TextureId texture, Run run, size_t n, DrawList& out, float widthScale, float vLow);

  void SortItems();

  std::vector<Item> items_, scratch_;
  std::vector<size_t> bounds_, merged_;  // runs of items_ in order, while sorting
  RichText rich_;
  FixedTextMeasure fallback_;
  const TextMeasure* measure_ = &fallback_;
  std::vector<Vec2> points_;    // one line in pixels
  std::vector<float> lengths_;  // running length at each point, then u
  std::vector<float> half_;     // half width in pixels
  std::vector<Color32> colors_;
  std::vector<Vec2> dirs_;      // unit direction on to the next point
  std::vector<Run> runs_;       // the parts of the line on screen
  float ppu_ = 1.0f;
};

}  // namespace engine
