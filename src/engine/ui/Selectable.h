#pragma once
// The common part of controls: an interactable flag (combined with the canvas
// groups above), a target graphic tinted by the control's state, and the
// hover and press state that the tint follows.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
  Color normal{1.0f, 1.0f, 1.0f, 1.0f};
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;  // tinted by state; may be null
  ColorBlock colors;

  // Enabled, interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return pressed_; }
  // The tint for the current state; the draw pass multiplies it in.
  Color CurrentTint() const;
  // The same, when the caller already knows what the groups above allow.
  Color TintFor(bool groupsInteractable) const;

  void OnPointerEnter(PointerEventData&) override { hovered_ = true; }
  void OnPointerExit(PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(PointerEventData&) override { pressed_ = IsInteractable(); }
  void OnPointerUp(PointerEventData&) override { pressed_ = false; }
  // A control hidden mid-press comes back in its normal state.
  void OnDisable() override { hovered_ = pressed_ = false; }

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine::ui
