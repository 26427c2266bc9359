#pragma once
// Draws the scene's UI into a pixel-space DrawList: every enabled root canvas
// by sorting order, each one depth-first (a parent before its children,
// children in order), so the last drawn is the one on top -- the same order
// the event system raycasts in, read backwards.
//
// Images and raw images become quads, tinted by their colour, by the state
// of the control they are the target graphic of, and by the alpha of the
// canvas groups above them. Texts are laid out line by line with the text
// measure (a rich-text line becomes one run per colour); bold is drawn twice,
// a pixel apart. UI space has y up, the draw list y down: the flip happens
// here. The renderer keeps its work buffers, so a steady UI draws without
// allocating.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextMeasure.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Image;
class RawImage;
class Text;

class UiRenderer {
 public:
  // Appends the UI to `out` (not cleared). Canvases are first given the
  // screen size, so the layout follows the window.
  void Render(const Scene& scene, Vec2 screenSize, const TextMeasure& measure, DrawList& out);

 private:
  using Frame = ScreenFrame;
  // Draws an object (whose RectTransform, if any, is rt) and its subtree.
  void Walk(const SceneObject& o, const RectTransform* rt, const Frame& parent, const RectTransform* parentRect,
            GroupState group, bool isRoot, DrawList& out);
  void DrawImage(const Image& image, const Frame& f, float alpha, Color tint, DrawList& out);
  void DrawRawImage(const RawImage& image, const Frame& f, float alpha, DrawList& out);
  void DrawText(const Text& text, const Frame& f, float alpha, DrawList& out);
  // A rectangle of own space as draw-list corners (top left first, y down).
  void Corners(const Frame& f, const Rect& local, Vec2 out[4]) const;
  // Wholly outside the screen (a button slid out of view): not drawn, since
  // a software renderer pays for every quad it is handed.
  bool OffScreen(const Vec2 corners[4]) const;

  const TextMeasure* measure_ = nullptr;
  float screenWidth_ = 0.0f;
  float screenHeight_ = 0.0f;
  std::vector<Canvas*> canvases_;
  struct LineSpan {
    uint32_t begin, length;
  };
  std::vector<LineSpan> lines_;
};

}  // namespace engine::ui
