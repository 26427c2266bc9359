#include "screens/QuitPrompt.h"

#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/RectTransform.h"
#include "screens/ScreenWidgets.h"

namespace vorple {

namespace ui = engine::ui;

void QuitPrompt::Ask() {
  if (panel) panel->SetActive(true);
}

void QuitPrompt::Close() {
  if (panel) panel->SetActive(false);
}

bool QuitPrompt::IsOpen() const { return panel && panel->ActiveSelf(); }

void QuitPrompt::Handle_QuitButtonClick() {
  if (engine::Application* app = engine::Locator<engine::Application>::Get()) app->Quit();
  Close();
}

QuitPrompt& QuitPrompt::Build(engine::Scene& scene) {
  engine::SceneObject& root = ui::CreateCanvas(scene, "QuitCanvas").Object();
  root.GetComponent<ui::Canvas>()->sortingOrder = 500;
  QuitPrompt& prompt = root.AddComponent<QuitPrompt>();
  engine::SceneObject& panel = ui::CreateRect(scene, "QuitPanel", &root, ui::RectLayout::Fill()).Object();
  AddBackdrop(scene, panel, {0.0f, 0.0f, 0.0f, 0.7f});
  ui::CreateText(scene, "Question", &panel, ui::RectLayout::At({0.5f, 0.5f}, {0, 120}, {1000, 120}), "Quit vorple.io?", 72);
  prompt.quitButton = &AddButton(scene, "Quit", panel, ui::RectLayout::At({0.5f, 0.5f}, {-180, -60}, {300, 110}), "Quit");
  prompt.stayButton =
      &AddButton(scene, "Stay", panel, ui::RectLayout::At({0.5f, 0.5f}, {180, -60}, {300, 110}), "Stay", kQuietButtonColor);
  prompt.quitButton->onClick.AddListener([&prompt] { prompt.Handle_QuitButtonClick(); });
  prompt.stayButton->onClick.AddListener([&prompt] { prompt.Close(); });
  ui::FocusScope& scope = AddFocusScope(panel, prompt.quitButton, [&prompt] { prompt.Close(); });
  scope.modal = true;
  panel.SetActive(false);
  prompt.panel = &panel;
  return prompt;
}

}  // namespace vorple
