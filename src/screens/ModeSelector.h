#pragma once
// The carousel of game modes on the menu. Dragging it scrolls the buttons
// past the centre; letting go snaps to the nearest mode, 0.02 of the
// carousel per frame; the centred button is drawn on top and is the only one
// that can start a match. Left and Right step one mode and snap the same way.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace vorple {

class ModeButton : public engine::Component {
 public:
  int index = 0;
  engine::ui::Button* button = nullptr;
  engine::ui::Image* buttonImage = nullptr;
  engine::ui::Text* statusText = nullptr;  // the play or lock mark
  bool isAvailable = false;
  bool IsAvailable() const { return isAvailable; }
  bool Selected() const { return selected; }

  void Awake() override;
  void OnEnable() override;
  void StartGame();
  void Select();
  void Deselect();

 private:
  bool selected = false;
};

class ModeSelector : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler,
                     public engine::ui::IMoveHandler {
 public:
  static constexpr const char* kSelectedGameModeKey = "SelectedGameMode";
  static constexpr float kSnapStep = 0.02f;

  engine::ui::Image* tutorialImage = nullptr;
  engine::ui::Text* modeName = nullptr;
  engine::ui::RectTransform* rectTransform = nullptr;
  std::array<std::string, 5> modeNames{"Classic Arena", "Coming Soon", "Coming Soon", "Coming Soon", "Coming Soon"};
  std::vector<ModeButton*> modeButtons;
  float distBetweenAnimNodes = 0.0f;

  // Read and written clamped to the modes there are.
  static int SelectedGameMode();
  static void SetSelectedGameMode(int mode);
  // The centred button for a carousel position.
  static int CenterIndexFor(float time);

  void Start() override;
  void ChangePosition(float time);
  void OrderChildren(int center);
  // One mode to the left (-1) or right (+1), snapping.
  void Step(int by);

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;
  // Left and Right on a mode step the carousel.
  bool OnMove(engine::Vec2 direction) override;

  float CurrTime() const { return currTime; }
  int CurrentIndex() const { return currentIndex; }
  bool Moveable() const { return moveable; }
  ModeButton* SelectedButton() const;

 private:
  engine::Routine Snap(float target);
  void PlaceButtons();
  float currTime = 0.0f;
  int currentIndex = -1;
  bool choosing = false;
  bool moveable = false;
  int pointerId = 0;
};

}  // namespace vorple
