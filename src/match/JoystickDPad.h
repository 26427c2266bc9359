#pragma once
// The on-screen d-pad: a round pad whose four wedges press Up, Right, Down
// or Left. One pointer owns it at a time; a second finger is ignored. Every
// change of the pressed direction is raised as one static event, which the
// player's snake turns into a heading.
//
// Its centre is kept in screen pixels, worked out from its holder's layout:
// bottom-left (the holder anchored and pivoted at the canvas's bottom-left
// corner), bottom-right (anchored and pivoted at the bottom-right corner) or
// wherever the thumb lands (Dynamic: the holder is moved under the pointer
// and has a small dead radius).
//
// Between the wedges, in the thin bands around the diagonals, the pressed
// direction stays as it was, so a thumb rolling from Up toward Right does
// not flicker between the two.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace vorple {

enum class DPadDirection : int { Up = 0, Right = 1, Down = 2, Left = 3, None = 4 };
enum class DPadPosition : int { Left = 0, Right = 1, Dynamic = 2 };

class JoystickDPad : public engine::Component,
                     public engine::ui::IPointerEnterHandler,
                     public engine::ui::IPointerExitHandler,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
 public:
  using DPadAction = engine::ui::UiEvent<DPadDirection>;
  static inline DPadAction OnDPadDirectionChanged;

  // Scene references.
  engine::ui::RectTransform* canvas = nullptr;
  engine::ui::Image* image = nullptr;
  engine::Sprite defaultSprite, upSprite;
  engine::ui::RectTransform* rectTransform = nullptr;
  engine::ui::RectTransform* parentRect = nullptr;
  DPadPosition dpadPosition = DPadPosition::Left;

  float scale = 1.0f;
  float threshold = 0.0f;

  DPadDirection Direction() const { return direction; }
  int PointerId() const { return pointerId; }
  engine::Vec2 CenterPos() const { return centerPos; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  void SetCenterPosition();
  // Takes the screen size and `scale` (screen pixels per canvas unit) from
  // the canvas now.
  void MeasureScreen();
  // The direction a screen point presses, given the one pressed now (kept
  // in the diagonal bands).
  static DPadDirection DirectionAt(engine::Vec2 centre, float threshold, engine::Vec2 p, DPadDirection current);
  void ChangeDirection(DPadDirection dir);

 private:
  void Take(engine::ui::PointerEventData& e);
  void Release();

  DPadDirection direction = DPadDirection::None;
  int pointerId = -1;
  engine::Vec2 centerPos;
  engine::Vec2 screenSize;
};

}  // namespace vorple
