#pragma once
// Something the canvas draws in its RectTransform: a colour (multiplied by the
// canvas groups' alpha above it) and whether pointers can hit it. Hits are
// tested against the screen rectangle; a fully transparent graphic still
// catches pointers, as invisible hit areas over the screen rely on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

enum class GraphicKind { Image, RawImage, Text, Other };

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* GetRectTransform() const;
  // The point (screen pixels) lies on this graphic.
  bool Raycast(Vec2 screen) const;
  // Which graphic this is, so the draw pass needs no cast per object.
  virtual GraphicKind Kind() const { return GraphicKind::Other; }
};

}  // namespace engine::ui
