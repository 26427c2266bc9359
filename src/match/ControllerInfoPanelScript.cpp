/*
 * Compares the player's last queued heading with none every frame and touches the text and panel
 * only when that answer flips, using isChange to remember which state was applied.
 */
#include "match/ControllerInfoPanelScript.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "match/Character.h"
#include "match/GameManager.h"

namespace vorple {

void ControllerInfoPanelScript::Update() {
  const GameManager* gm = GameManager::Instance();
  const Character* player = gm ? gm->Player() : nullptr;
  if (!player || !InfoText) return;
  const bool standing = player->LastAddedDirection() == UnitDirection::None;
  // isChange starts out true, so the first frame with a standing player shows the hint.
  if (standing && isChange) {
    isChange = false;
    InfoText->text = GameManager::SelectedController() == ControllerType::Dynamic ? message2 : message1;
    InfoText->Object().SetActive(true);
    if (Panel) Panel->SetActive(true);
  } else if (!standing && !isChange) {
    isChange = true;
    InfoText->Object().SetActive(false);
    if (Panel) Panel->SetActive(false);
  }
}

}  // namespace vorple
