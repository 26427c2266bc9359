#pragma once
// A root of UI: its rectangle covers the screen, and it scales its contents
// from a reference resolution so the layout keeps its proportions on every
// window size. With ScaleWithScreenSize the factor blends the width and the
// height ratios geometrically (matchWidthOrHeight 0 = width, 1 = height), so
// a halfway match on a screen twice as wide and equally tall scales by sqrt 2.
//
// Canvases register themselves while enabled so the event system and the draw
// pass find them without walking the whole scene; they are visited by
// sortingOrder, then by the order in which they were enabled.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}  // namespace engine

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1.0f;  // used by ConstantPixelSize
  int sortingOrder = 0;

  // Screen size in pixels. The event system and the draw pass keep it in step
  // with the window; tests set it directly.
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 ScreenSize() const { return screen_; }

  // Canvas units -> pixels.
  float ScaleFactor() const;
  // The canvas rectangle's size in canvas units (screen / scale factor).
  Vec2 CanvasSize() const;

  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);

  // Enabled root canvases of a scene in draw order (first drawn first).
  static void RootCanvases(const Scene& scene, std::vector<Canvas*>& out);
  // True when no ancestor carries a canvas.
  bool IsRoot() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Canvas() override;

 private:
  Vec2 screen_{1920.0f, 1080.0f};
  uint64_t enableOrder_ = 0;
};

}  // namespace engine::ui
