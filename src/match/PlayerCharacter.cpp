#include "match/PlayerCharacter.h"

#include "arena/AICharacter.h"
#include "arena/DangerzoneNotifier.h"
#include "engine/core/SceneObject.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/Values.h"
#include "screens/AnalyticUtility.h"

namespace vorple {

float PlayerCharacter::CameraSizeFor(int length) {
  if (length < 30) return 12.5f;
  if (length < 60) return 14.0f;
  if (length < 100) return 15.0f;
  if (length < 150) return 17.5f;
  if (length < 210) return 20.0f;
  return 22.5f;
}

void PlayerCharacter::Update() {
  Character::Update();
  if (!alive) return;
  if (GameManager* gm = GameManager::Instance()) gm->MoveAIInView(Position(), false);
  if (FollowingCamera* camera = FollowingCamera::Instance()) camera->SetTargetSize(CameraSizeFor(tailLength));
}

void PlayerCharacter::OnDisable() { AllCharactersPause(true); }

void PlayerCharacter::AllCharactersPause(bool pause) {
  if (GameManager* gm = GameManager::Instance())
    for (AICharacter* ai : gm->aiCharacters) ai->CharacterPause(pause, true);
}

void PlayerCharacter::ChooseDirection(UnitDirection direction) {
  if (direction == UnitDirection::None || direction == lastAddedDirection) return;
  if (direction == Reverse(lastAddedDirection)) return;
  AddDirection(direction);
}

void PlayerCharacter::ChangeAreaStatus(UnitAreaStatus status) {
  if (status == areaStatus) return;
  if (areaStatus == UnitAreaStatus::Danger) StopRoutine(dangerZoneRoutine);
  areaStatus = status;
  DangerzoneNotifier* notifier = DangerzoneNotifier::Instance();
  using Message = DangerzoneNotifier::MessageType;
  if (status == UnitAreaStatus::Warning) {
    if (notifier) notifier->ShowMessage(Message::WarningZone, 0.0f);
  } else if (status == UnitAreaStatus::Inside) {
    if (notifier) notifier->ShowMessage(Message::None, 0.0f);
  } else {
    dangerZoneRoutine = StartRoutine(DangerZoneCountDown(Values::Instance()->DangerZoneTimer()));
  }
}

engine::Routine PlayerCharacter::DangerZoneCountDown(float delay) {
  // The count goes by frames, 0.016 a frame whatever the frame time.
  while (delay > 0.0f) {
    if (DangerzoneNotifier* notifier = DangerzoneNotifier::Instance())
      notifier->ShowMessage(DangerzoneNotifier::MessageType::DangerZone, delay);
    delay -= 0.016f;
    co_await engine::NextFrame{};
  }
  if (GameManager* gm = GameManager::Instance()) gm->DieProgress(this, DeathCause::Zone);
  AnalyticUtility::SendEvent("GD_Player_Death_Outside");
  AnalyticUtility::LogGD_PlayerEvent("Death", "Outside");
}

}  // namespace vorple
