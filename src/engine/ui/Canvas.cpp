/*
 * Computes how canvases scale to the screen and keeps one list of the enabled ones, shared by all
 * scenes. OnEnable adds a canvas and OnDisable or destruction removes it, so RootCanvases only has
 * to filter that list by scene and sort it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine::ui {

namespace {
std::vector<Canvas*>& Registry() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
uint64_t nextEnableOrder = 1;

void Unregister(Canvas* c) {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), c), r.end());
}
}  // namespace

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  // A zero or negative size has no usable logarithm, so scaling is left at 1.
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  match = std::clamp(match, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  // Blending logarithms averages ratios, not sizes: half the width at equal height with match 0.5
  // gives 2^-0.5, about 0.71.
  return std::exp2(Lerp(logW, logH, match));
}

float Canvas::ScaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  return ScaleFactorFor(screen_, referenceResolution, matchWidthOrHeight);
}

Vec2 Canvas::CanvasSize() const {
  const float s = ScaleFactor();
  return {screen_.x / s, screen_.y / s};
}

bool Canvas::IsRoot() const {
  for (SceneObject* p = Object().Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnEnable() {
  // Removing first prevents a double entry; re-enabling takes a new order and so moves the canvas
  // behind its equals.
  Unregister(this);
  enableOrder_ = nextEnableOrder++;
  Registry().push_back(this);
}

void Canvas::OnDisable() { Unregister(this); }

Canvas::~Canvas() { Unregister(this); }

void Canvas::RootCanvases(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : Registry())
    if (&c->GetScene() == &scene && c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
  // enableOrder_ is unique, so this is a total order: no stable sort (and its
  // temporary buffer) needed.
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableOrder_ < b->enableOrder_;
  });
}

}  // namespace engine::ui
