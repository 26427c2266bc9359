#include "match/GameManager.h"
#include "screens/ReviveScreen.h"
#include "screens/StartOfferScreen.h"

namespace vorple {

void StartOfferScreen::Decline() {
  if (GameManager* gm = GameManager::Instance()) gm->StartGame(-1);
}

void ReviveScreen::Decline() {
  if (GameManager* gm = GameManager::Instance()) gm->ShowDeadScreen(0);
}

}  // namespace vorple
