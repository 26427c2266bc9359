#pragma once
// Pointer-event interfaces. A component implements the ones it wants next to
// engine::Component (class Button : public Selectable, public
// IPointerClickHandler ...). The event system gives an event to the first
// enabled component on the hit object, or on its nearest ancestor, that
// implements it (enter and exit go to every object of the hovered chain).
//
// The event data is the pointer's own record, so a handler may change where
// the pointer's drag goes: a d-pad that a finger slides onto sets
// `pointerDrag` to its own object in OnPointerEnter, and from then on that
// pointer's drag events come to it.
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

struct IPointerEnterHandler { virtual void OnPointerEnter(PointerEventData&) = 0; protected: ~IPointerEnterHandler() = default; };
struct IPointerExitHandler { virtual void OnPointerExit(PointerEventData&) = 0; protected: ~IPointerExitHandler() = default; };
struct IPointerDownHandler { virtual void OnPointerDown(PointerEventData&) = 0; protected: ~IPointerDownHandler() = default; };
struct IPointerUpHandler { virtual void OnPointerUp(PointerEventData&) = 0; protected: ~IPointerUpHandler() = default; };
struct IPointerClickHandler { virtual void OnPointerClick(PointerEventData&) = 0; protected: ~IPointerClickHandler() = default; };
struct IBeginDragHandler { virtual void OnBeginDrag(PointerEventData&) = 0; protected: ~IBeginDragHandler() = default; };
struct IDragHandler { virtual void OnDrag(PointerEventData&) = 0; protected: ~IDragHandler() = default; };
struct IEndDragHandler { virtual void OnEndDrag(PointerEventData&) = 0; protected: ~IEndDragHandler() = default; };
// Pressing a selectable object (a text field) selects it; pressing anything
// else deselects it.
struct ISelectHandler { virtual void OnSelect() = 0; virtual void OnDeselect() = 0; protected: ~ISelectHandler() = default; };
// An arrow or d-pad step on the focused control, offered to it and then to
// the objects above it (a carousel steps itself) before focus moves; true
// when it was used.
struct IMoveHandler { virtual bool OnMove(Vec2 direction) = 0; protected: ~IMoveHandler() = default; };

}  // namespace engine::ui
