#pragma once
// A thick polyline through points in its object's local space (world space
// when useWorldSpace), width and colour interpolated from start to end along
// the line, a texture stretched along it. Plain data; positions are kept in
// place so a caller can rewrite the head end every frame without allocating.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/TextureId.h"

namespace engine {

class LineRenderer : public Component {
 public:
  float startWidth = 1.0f;
  float endWidth = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  TextureId texture;  // none = plain colour
  int sortingOrder = 0;
  bool useWorldSpace = false;
  // Fraction of the width (0..0.5) kept as the border: the whole line is
  // drawn first, then its middle again with the texture's inner part (v from
  // outline to 1 - outline), so where one piece of the line crosses another
  // the border of the lower one never shows through. 0: one pass.
  float outline = 0.0f;

  int PositionCount() const { return count_; }
  // Grows the storage only when the count exceeds what was ever reserved.
  void SetPositionCount(int count) {
    if (count < 0) count = 0;
    if (static_cast<size_t>(count) > points_.size()) points_.resize(static_cast<size_t>(count));
    count_ = count;
  }
  void SetPosition(int index, Vec2 p) {
    if (index >= 0 && index < count_) points_[static_cast<size_t>(index)] = p;
  }
  Vec2 GetPosition(int index) const {
    return index >= 0 && index < count_ ? points_[static_cast<size_t>(index)] : Vec2{};
  }
  void SetPositions(std::span<const Vec2> points) {
    SetPositionCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) points_[i] = points[i];
  }
  std::span<const Vec2> Positions() const { return {points_.data(), static_cast<size_t>(count_)}; }
  void Reserve(size_t capacity) { if (capacity > points_.size()) points_.resize(capacity); }

 private:
  std::vector<Vec2> points_;
  int count_ = 0;
};

}  // namespace engine
