#pragma once
// Routes pointer input to the UI, once per frame, in the order the pointer
// changes happened (so a tap shorter than a frame still clicks).
//
// Per pointer event: raycast the enabled root canvases top-down (the graphic
// drawn last wins; canvas groups that do not block raycasts are transparent),
// send exit/enter for the hovered chain, then
//   down  -> pointer-down to the pressed object (the nearest down handler,
//            else click handler, up the tree); the drag target is the nearest
//            drag handler;
//   move  -> once the pointer has left its press position by the pixel drag
//            threshold: begin-drag, and from then on drag. A drag taken by an
//            object other than the pressed one cancels the press (pointer-up,
//            no click), so a button inside a scrolling strip does not fire
//            when the strip is dragged;
//   up    -> pointer-up, click when released over the object that was
//            pressed, end-drag, and for touches (which do not hover) exit.
// A control pressed or dragged by one pointer is not given to another one at
// the same time: the second finger's press and drag on it are ignored.
//
// Objects that were deactivated or destroyed since the last event are let go
// without further events.
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/ui/PointerEventData.h"

namespace engine {
class Input;
class Scene;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
};

class EventSystem : public SceneSingleton<EventSystem> {
 public:
  static EventSystem* Current() { return Instance(); }

  // Pixels a pressed pointer must move before a drag begins.
  int pixelDragThreshold = 10;
  // The input read each frame; null = the one given to engine::Locator<Input>.
  Input* input = nullptr;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Hits at a screen point, topmost first.
  void RaycastAll(Vec2 screen, std::vector<RaycastResult>& out) const;
  // The topmost hit object, or null.
  SceneObject* Raycast(Vec2 screen) const;
  bool IsPointerOverUI(int pointerId) const;

  SceneObject* CurrentSelected() const { return selected_; }
  void SetSelected(SceneObject* object);

  // Feeds one pointer event directly (tests of single events; Update uses it).
  enum class Kind { Down, Move, Up };
  void ProcessPointer(Kind kind, int pointerId, Vec2 position, bool hovers);

 private:
  static constexpr size_t kMaxPointers = 10;
  static constexpr size_t kMaxHover = 32;
  struct PointerSlot {
    bool used = false;
    bool pressed = false;
    bool hovers = false;
    PointerEventData data;
    std::array<SceneObject*, kMaxHover> hovered{};
    size_t hoveredCount = 0;
  };

  PointerSlot* Slot(int pointerId, bool create);
  void UpdateHover(PointerSlot& slot, SceneObject* target);
  void ProcessDrag(PointerSlot& slot);
  void Release(PointerSlot& slot);
  bool OwnedByOther(const SceneObject* object, const PointerSlot& self) const;
  void SyncScreenSize();
  void DropLostObjects();
  void ReleaseAll();

  std::array<PointerSlot, kMaxPointers> slots_{};
  SceneObject* selected_ = nullptr;
  mutable std::vector<Canvas*> canvases_;
  mutable std::vector<RaycastResult> hits_;
  // Objects held at the end of the last Update, by address and id (an id is
  // never reused, an address may be).
  using HeldRef = std::pair<SceneObject*, uint32_t>;
  std::vector<HeldRef> held_;
  std::vector<SceneObject*> alive_;
};

}  // namespace engine::ui
