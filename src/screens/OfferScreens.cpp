/*
 * Defines the ways out of three offer screens, which hand control back to the match or the menu;
 * without a GameManager the calls that need it do nothing.
 */
#include "match/GameManager.h"
#include "screens/ReviveScreen.h"
#include "screens/ShareScreenshotScreen.h"
#include "screens/StartOfferScreen.h"
#include "screens/UIScreenController.h"

namespace vorple {

void StartOfferScreen::Decline() {
  if (GameManager* gm = GameManager::Instance()) gm->StartGame(-1);
}

void ReviveScreen::Decline() {
  if (GameManager* gm = GameManager::Instance()) gm->ShowDeadScreen(0);
}

void ShareScreenshotScreen::HideScreen() {
  // Cleared on hiding, not in Close, so other ways out reset it too.
  if (GameManager* gm = GameManager::Instance()) gm->screenshotTaken = false;
}

void ShareScreenshotScreen::Close() { UIScreenController::Ref().OpenMenu(); }

}  // namespace vorple
