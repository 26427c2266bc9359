/*
 * Compares the window's size with the last one applied on each Update and rewrites the panel's
 * anchors only when it has changed.
 */
#include "screens/ScreenPanelResizer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace vorple {

engine::Vec2 ScreenPanelResizer::ScreenSize() const {
  const engine::ui::Canvas* canvas = panel ? panel->RootCanvas() : nullptr;
  return canvas ? canvas->ScreenSize() : engine::Vec2{};
}

engine::Rect ScreenPanelResizer::GetSafeAreaForIOS() const {
  const engine::Vec2 s = ScreenSize();
  return {0, 0, s.x, s.y};
}

void ScreenPanelResizer::Update() {
  const engine::Rect area = GetSafeAreaForIOS();
  if (area != lastSafeArea) ApplySafeArea(area);
}

void ScreenPanelResizer::ApplySafeArea(engine::Rect area) {
  const engine::Vec2 s = ScreenSize();
  // Avoids dividing by zero. lastSafeArea is left alone here, so Update tries again until a usable
  // size arrives.
  if (!panel || s.x <= 0.0f || s.y <= 0.0f) return;
  panel->anchorMin = {area.x / s.x, area.y / s.y};
  panel->anchorMax = {(area.x + area.width) / s.x, (area.y + area.height) / s.y};
  lastSafeArea = area;
}

}  // namespace vorple
