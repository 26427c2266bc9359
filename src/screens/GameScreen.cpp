#include "screens/GameScreen.h"

#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "match/GameManager.h"

namespace vorple {

void GameScreen::ShowScreen() {
  UIScreen::ShowScreen();
  Quillmoor::TransportLayer::TL_AdUtility::RequestRewardedAd();
  Quillmoor::TransportLayer::TL_AdUtility::RequestInterstitialAd();
  switch (GameManager::SelectedController()) {
    case ControllerType::Right: selectedController = dpadRight; break;
    case ControllerType::Dynamic: selectedController = dpadDynamic; break;
    case ControllerType::Left: selectedController = dpadLeft; break;
    default:
      engine::Log::Info("Use left dpad as default");
      selectedController = dpadLeft;
      break;
  }
  if (selectedController) selectedController->SetActive(true);
}

void GameScreen::HideScreen() {
  if (selectedController) selectedController->SetActive(false);
}

}  // namespace vorple
