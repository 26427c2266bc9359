#pragma once
// Fits a panel into the screen's safe area by its anchors. On a desktop the
// safe area is the whole window, refitted whenever the window's size changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace vorple {

class ScreenPanelResizer : public engine::Component {
 public:
  engine::ui::RectTransform* panel = nullptr;

  void Update() override;
  void ApplySafeArea(engine::Rect area);
  // The window's rectangle in pixels (the name kept from the phone build).
  engine::Rect GetSafeAreaForIOS() const;
  engine::Rect LastSafeArea() const { return lastSafeArea; }

 private:
  engine::Vec2 ScreenSize() const;
  engine::Rect lastSafeArea{};
};

}  // namespace vorple
