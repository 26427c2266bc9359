#pragma once
// The backdrop every desktop SDK overlay (an ad, the consent dialog) lays
// over the window: dark, nearly opaque, and catching every pointer so
// nothing beneath is hit. Its object is the overlay's panel, hidden and
// shown as a whole.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"

namespace packages::sdk {

inline constexpr engine::Color kOverlayShadeColor{0.05f, 0.05f, 0.08f, 0.96f};

inline engine::SceneObject& CreateOverlayShade(engine::Scene& scene, std::string name, engine::SceneObject& parent) {
  return engine::ui::CreateImage(scene, std::move(name), &parent, engine::ui::RectLayout::Fill(), {}, kOverlayShadeColor)
      .Object();
}

}  // namespace packages::sdk
