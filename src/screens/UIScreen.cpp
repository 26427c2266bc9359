/*
 * Holds the screen type names and the drag threshold that a screen applies when it is shown.
 */
#include "screens/UIScreen.h"

#include "engine/ui/EventSystem.h"
#include "screens/Utils.h"

namespace vorple {

// UIScreenController::TypeNamed compares against these texts, so changing one changes which name
// finds that screen.
const char* ToString(UIScreenType type) {
  switch (type) {
    case UIScreenType::None: return "None";
    case UIScreenType::First: return "First";
    case UIScreenType::Menu: return "Menu";
    case UIScreenType::Game: return "Game";
    case UIScreenType::Dead: return "Dead";
    case UIScreenType::Screenshot: return "Screenshot";
    case UIScreenType::StartOffer: return "StartOffer";
    case UIScreenType::Revive: return "Revive";
    case UIScreenType::Skins: return "Skins";
    case UIScreenType::Congrats: return "Congrats";
    case UIScreenType::Tutorial: return "Tutorial";
    case UIScreenType::Settings: return "Settings";
    case UIScreenType::ConnectionLost: return "ConnectionLost";
  }
  return "None";
}

void Utils::SetDragThreshold(int pixels) {
  dragThreshold = pixels;
  if (engine::ui::EventSystem* es = engine::ui::EventSystem::Current()) es->pixelDragThreshold = pixels;
}

// An override has to call this to get its own threshold applied. Hiding restores nothing; the
// value stays until it is set again.
void UIScreen::ShowScreen() {
  if (Utils* u = Utils::Instance()) u->SetDragThreshold(dragThreshold);
}

}  // namespace vorple
