#pragma once
// The hold-to-boost button. It only tracks whether a pointer rests on it;
// nothing in the match reads it yet (a snake's boost is switched elsewhere).
#include "engine/core/Singleton.h"
#include "engine/ui/EventHandlers.h"

namespace vorple {

class BoostButton : public engine::SceneSingleton<BoostButton>,
                    public engine::ui::IPointerEnterHandler,
                    public engine::ui::IPointerExitHandler {
 public:
  bool IsTouching() const { return isTouching; }

  void Awake() override { RegisterInstance(); }
  void OnEnable() override { isTouching = false; }
  void OnDisable() override { isTouching = true; }
  void OnPointerEnter(engine::ui::PointerEventData& e) override {
    if (!e.dragging) isTouching = true;
  }
  void OnPointerExit(engine::ui::PointerEventData&) override { isTouching = false; }

 private:
  bool isTouching = false;
};

}  // namespace vorple
