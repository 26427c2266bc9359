/*
 * Shows and hides a two-button panel; the panel's active flag is the whole open state, so IsOpen
 * and the handlers keep no other.
 */
#include "screens/QuitPrompt.h"

#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusScope.h"
#include "screens/ScreenWidgets.h"

namespace vorple {


void QuitPrompt::Ask() {
  if (panel) panel->SetActive(true);
}

void QuitPrompt::Close() {
  if (panel) panel->SetActive(false);
}

bool QuitPrompt::IsOpen() const { return panel && panel->ActiveSelf(); }

void QuitPrompt::Handle_QuitButtonClick() {
  // With no Application registered the click only closes the panel.
  if (engine::Application* app = engine::Locator<engine::Application>::Get()) app->Quit();
  Close();
}

QuitPrompt& QuitPrompt::Build(engine::Scene& scene) {
  const TwoButtonOverlay o = BuildTwoButtonOverlay(scene, "Quit", 500, "Quit vorple.io?", "Quit", "Stay");
  QuitPrompt& prompt = o.root->AddComponent<QuitPrompt>();
  prompt.quitButton = o.first;
  prompt.stayButton = o.second;
  prompt.panel = o.panel;
  // The listeners hold a reference to the component, so they must not fire once the overlay's root
  // is destroyed.
  prompt.quitButton->onClick.AddListener([&prompt] { prompt.Handle_QuitButtonClick(); });
  prompt.stayButton->onClick.AddListener([&prompt] { prompt.Close(); });
  o.scope->onBack = [&prompt] { prompt.Close(); };
  return prompt;
}

}  // namespace vorple
