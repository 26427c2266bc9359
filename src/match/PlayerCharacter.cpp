/*
 * Adds steering, an outline, area notices and camera sizing to Character. Listeners added in
 * OnEnable turn pad, swipe and touch events into headings, which ChooseDirection filters before
 * AddDirection queues them. Update and LateUpdate let Character take its step first, then act only
 * if the snake is still alive. ChangeAreaStatus starts the danger countdown, which ends in
 * DieProgress unless a change of area or Finalize stops it.
 */
#include "match/PlayerCharacter.h"

#include "arena/AICharacter.h"
#include "arena/DangerzoneNotifier.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Animator.h"
#include "match/FollowingCamera.h"
#include "match/GameManager.h"
#include "match/Values.h"
#include "packages/input/TouchPad.h"
#include "screens/AnalyticUtility.h"

namespace vorple {

// Each bound belongs to the next step: length 29 gives 12.5, 30 gives 14, and 210 or more gives
// 22.5.
float PlayerCharacter::CameraSizeFor(int length) {
  if (length < 30) return 12.5f;
  if (length < 60) return 14.0f;
  if (length < 100) return 15.0f;
  if (length < 150) return 17.5f;
  if (length < 210) return 20.0f;
  return 22.5f;
}

void PlayerCharacter::Initialize(int index_) {
  Character::Initialize(index_);
  if (tailHoverRenderer) {
    tailHoverRenderer->sortingOrder = 1;
    // It copies the tail's line each frame, so it needs the tail's room.
    tailHoverRenderer->Reserve(kTailReserve);
    tailHoverRenderer->startColor = tailHoverRenderer->endColor = tailHoverColor;
  }
  if (skinHover) {
    // Order 1 keeps the outline beneath the head sprite, which AssembleSnake draws at 3.
    skinHover->sortingOrder = 1;
    skinHover->color = tailHoverColor;
  }
}

void PlayerCharacter::Born(std::string_view name, int skinIndex, engine::Vec2 position, UnitDirection direction,
                           int tailLength_, int killCount_) {
  Character::Born(name, skinIndex, position, direction, tailLength_, killCount_);
  if (tailHoverRenderer) tailHoverRenderer->Object().SetActive(true);
  if (skinHover) {
    skinHover->sprite = skinObject.skinSprites.headMaskSprite;
    skinHover->Object().SetActive(true);
  }
  // ChooseDirection switches the idle animation off at the first heading, so each birth has to
  // switch it on again.
  if (skinHeadAnim) skinHeadAnim->SetEnabled(true);
}

void PlayerCharacter::Finalize() {
  Character::Finalize();
  // A dead snake has no edge to come back from: the countdown (or warning)
  // would otherwise stay over the fading body until the next match.
  StopRoutine(dangerZoneRoutine);
  if (DangerzoneNotifier* notifier = DangerzoneNotifier::Instance())
    notifier->ShowMessage(DangerzoneNotifier::MessageType::None, 0.0f);
  // The outline goes as soon as the snake is finalized, and Born shows it again.
  if (tailHoverRenderer) tailHoverRenderer->Object().SetActive(false);
  if (skinHover) skinHover->Object().SetActive(false);
}

void PlayerCharacter::Update() {
  Character::Update();
  // Tested after Character::Update, so a snake that died in that step no longer moves the AI view
  // or the camera's target.
  if (!alive) return;
  if (GameManager* gm = GameManager::Instance()) gm->MoveAIInView(Position(), false);
  if (FollowingCamera* camera = FollowingCamera::Instance()) camera->SetTargetSize(CameraSizeFor(tailLength));
}

void PlayerCharacter::LateUpdate() {
  Character::LateUpdate();
  if (!alive || !tailHoverRenderer || !tailRenderer) return;
  // The outline is wider than the tail by a quarter of the scale in all: at scale 2 that is 0.5,
  // or 0.25 showing on each side. The line is copied after Character::LateUpdate so that it
  // matches the tail of the same frame.
  tailHoverRenderer->startWidth = tailRenderer->startWidth + scale * 0.25f;
  tailHoverRenderer->endWidth = tailRenderer->endWidth + scale * 0.25f;
  tailHoverRenderer->SetPositions(tailRenderer->Positions());
}

// The listeners capture this, and the pad and swipe events are static, so OnDisable must remove
// them before the object goes away. touchPad must point to the same pad in both calls, because its
// tokens are handed back to whichever pad is set then.
void PlayerCharacter::OnEnable() {
  dpadToken_ = JoystickDPad::OnDPadDirectionChanged.AddListener(
      [this](DPadDirection d) { JoystickDPad_OnDPadDirectionChanged(d); });
  swipeToken_ = packages::SwipeDetector::OnSwipeDetected.AddListener(
      [this](packages::SwipeDirection d) { SwipeManager_OnSwipeDetected(d); });
  if (touchPad) {
    valueToken_ = touchPad->ValueChangedEvent.AddListener([this](engine::Vec2 v) { TouchPad_ValueChangedEvent(v); });
    downToken_ = touchPad->PressDownEvent.AddListener([this] { TouchPad_PressDownEvent(); });
    upToken_ = touchPad->PressUpEvent.AddListener([this] { TouchPad_PressUpEvent(); });
  }
}

void PlayerCharacter::OnDisable() {
  JoystickDPad::OnDPadDirectionChanged.RemoveListener(dpadToken_);
  packages::SwipeDetector::OnSwipeDetected.RemoveListener(swipeToken_);
  if (touchPad) {
    touchPad->ValueChangedEvent.RemoveListener(valueToken_);
    touchPad->PressDownEvent.RemoveListener(downToken_);
    touchPad->PressUpEvent.RemoveListener(upToken_);
  }
  dpadToken_ = {};
  swipeToken_ = {};
  valueToken_ = {};
  downToken_ = upToken_ = {};
  AllCharactersPause(true);
}

// Does nothing without a GameManager, as can happen when OnDisable runs during teardown. The
// active enemies are cleared whichever way pause is set.
void PlayerCharacter::AllCharactersPause(bool pause) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->ClearActiveEnemies();
  for (AICharacter* ai : gm->aiCharacters) ai->CharacterPause(pause, true);
}

void PlayerCharacter::ChooseDirection(UnitDirection direction) {
  if (direction != UnitDirection::None && lastAddedDirection == UnitDirection::None) {
    // The first heading since birth: the head stops idling and takes its
    // moving size.
    if (skinHeadAnim) skinHeadAnim->SetEnabled(false);
    // Stopping the animation can leave the head at any size between 0.5 and 0.6, so the size is
    // set after the animator is disabled.
    if (spriteRenderer) spriteRenderer->Object().transform.localScale = {0.5f, 0.5f};
  }
  if (direction == lastAddedDirection) return;
  if (direction == UnitDirection::None || direction == Reverse(lastAddedDirection)) return;
  AddDirection(direction);
}

void PlayerCharacter::JoystickDPad_OnDPadDirectionChanged(DPadDirection direction) {
  // The two enumerations share their values; None (a released pad) changes nothing.
  if (direction == DPadDirection::None) return;
  ChooseDirection(static_cast<UnitDirection>(static_cast<int>(direction)));
}

void PlayerCharacter::SwipeManager_OnSwipeDetected(packages::SwipeDirection swipe) {
  using packages::SwipeDirection;
  switch (swipe) {
    case SwipeDirection::Up: ChooseDirection(UnitDirection::Up); break;
    case SwipeDirection::Down: ChooseDirection(UnitDirection::Down); break;
    case SwipeDirection::Left: ChooseDirection(UnitDirection::Left); break;
    case SwipeDirection::Right: ChooseDirection(UnitDirection::Right); break;
    // Any other swipe value counts as Up, which ChooseDirection drops if the last heading was Up
    // or Down.
    default: ChooseDirection(UnitDirection::Up); break;
  }
}

// One press gives one heading: pressing down arms swipeEnabled, the first non-zero value spends
// it, and the rest of the drag is ignored. A zero value leaves the press armed, but a heading that
// ChooseDirection refuses still uses it up.
void PlayerCharacter::TouchPad_ValueChangedEvent(engine::Vec2 value) {
  if (!swipeEnabled || (value.x == 0.0f && value.y == 0.0f)) return;
  ChooseDirection(GameManager::GetUnitDirectionFromVector2(value));
  swipeEnabled = false;
}

void PlayerCharacter::ChangeAreaStatus(UnitAreaStatus status) {
  // Without this, repeated reports of Danger would start a new countdown each time.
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
    // Each entry into danger starts from the full timer; time spent outside earlier is not carried
    // over. The countdown shows its own notice, so none is shown here.
    dangerZoneRoutine = StartRoutine(DangerZoneCountDown(Values::Ref().DangerZoneTimer()));
  }
}

engine::Routine PlayerCharacter::DangerZoneCountDown(float delay) {
  // The count goes by frames, 0.016 a frame whatever the frame time.
  while (delay > 0.0f) {
    if (DangerzoneNotifier* notifier = DangerzoneNotifier::Instance())
      notifier->ShowMessage(DangerzoneNotifier::MessageType::DangerZone, delay);
    // A delay of 5 lasts 313 frames, about 5.2 seconds at 60 frames a second and half that at 120.
    delay -= 0.016f;
    co_await engine::NextFrame{};
  }
  // Reached only when the count runs out, since going back inside stops the routine in
  // ChangeAreaStatus. A delay of zero or less gets here at once.
  if (GameManager* gm = GameManager::Instance()) gm->DieProgress(this, DeathCause::Zone);
  AnalyticUtility::SendEvent("GD_Player_Death_Outside");
  AnalyticUtility::LogGD_PlayerEvent("Death", "Outside");
}

}  // namespace vorple
