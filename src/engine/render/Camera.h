#pragma once
// An orthographic camera at its object's position: orthographicSize is half
// the view's height in world units; the width follows the screen's aspect.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5.0f;
  Color backgroundColor{0.08f, 0.09f, 0.12f, 1.0f};

  // Screen size in pixels, set by the backend (or a test) before rendering.
  int pixelWidth = 1920;
  int pixelHeight = 1080;

  float Aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f; }
  Vec2 ViewSize() const { return {2.0f * orthographicSize * Aspect(), 2.0f * orthographicSize}; }
};

}  // namespace engine
