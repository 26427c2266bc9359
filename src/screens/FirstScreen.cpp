/*
 * Lays out the first screen and sends Play to the tutorial, through the shared screen controller.
 */
#include "screens/FirstScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "screens/QuitPrompt.h"
#include "screens/ScreenWidgets.h"
#include "screens/TutorialScreen.h"
#include "screens/UIScreenController.h"

namespace vorple {

namespace ui = engine::ui;

void FirstScreen::BuildPanel(engine::Scene& scene) {
  engine::SceneObject& o = Object();
  AddBackdrop(scene, o);
  ui::CreateText(scene, "Logo", &o, ui::RectLayout::At({0.5f, 0.5f}, {0, 200}, {1400, 260}), "<b>vorple.io</b>", 200,
                 engine::ui::TextAnchor::MiddleCenter, {0.55f, 0.95f, 0.45f, 1.0f});
  playButton = &AddButton(scene, "Play", o, ui::RectLayout::At({0.5f, 0.5f}, {0, -140}, {480, 150}), "Play", kButtonColor, 72);
  playButton->onClick.AddListener([this] { Handle_PlayButtonClick(); });
  // Play is the scope's default control; the callback is its cancel action, which does nothing
  // when no quit prompt exists.
  AddFocusScope(o, playButton, [] {
    if (QuitPrompt* q = QuitPrompt::Instance()) q->Ask();
  });
}

void FirstScreen::Handle_PlayButtonClick() {
  // Set before the tutorial opens, so the value is already in place when that screen comes up.
  TutorialScreen::from = 1;
  UIScreenController::Ref().OpenTutorial();
}

}  // namespace vorple
