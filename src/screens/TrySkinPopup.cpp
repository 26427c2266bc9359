/*
 * Shows a spin and then starts a match in the offered skin, at once when the try is free or after
 * a rewarded ad when it is not. Showing the popup reactivates its object and starts the spin
 * routine, which chooses between the two paths when it ends. The ad listener lives from enable to
 * disable, so the popup has to stay active until the result arrives.
 */
#include "screens/TrySkinPopup.h"

#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Animator.h"
#include "match/GameManager.h"
#include "screens/AnalyticUtility.h"

namespace vorple {
namespace {
using Quillmoor::TransportLayer::AdResult;
using Quillmoor::TransportLayer::TL_AdUtility;
}  // namespace

bool TrySkinPopup::TryButtonClicked() {
  return engine::Locator<engine::Prefs>::Ref().GetInt(TrySkinKeys::TryButtonClicked, 0) != 0;
}
void TrySkinPopup::SetTryButtonClicked(bool clicked) {
  engine::Locator<engine::Prefs>::Ref().SetInt(TrySkinKeys::TryButtonClicked, clicked ? 1 : 0);
}

void TrySkinPopup::OnEnable() {
  // Dropping any earlier token first keeps a single listener, so one result cannot start two
  // matches.
  Unsubscribe();
  resultToken_ = TL_AdUtility::OnRewardedAdWatched.AddListener(
      [this](const std::string& unit, const std::string& from, AdResult r) { OnRewardedResult(unit, from, r); });
}

void TrySkinPopup::OnDisable() {
  Unsubscribe();
  waitingForAd_ = false;
}

TrySkinPopup::~TrySkinPopup() { Unsubscribe(); }

void TrySkinPopup::Unsubscribe() {
  if (resultToken_) TL_AdUtility::OnRewardedAdWatched.RemoveListener(resultToken_);
  resultToken_ = {};
}

void TrySkinPopup::ShowScreen(const engine::Sprite& /*SkinImage*/, int SkinIndex) {
  if (Object().ActiveSelf()) Object().SetActive(false);  // a spin already running ends
  Object().SetActive(true);
  skinIndex = SkinIndex;
  StartRoutine(Spin(!TL_AdUtility::HasRewardedVideo()));
}

engine::Routine TrySkinPopup::Spin(bool free) {
  isFree = free;
  // The flag is stored before the spin, so a first try broken off midway still uses up the free
  // one.
  if (!TryButtonClicked()) {
    isFree = true;  // the first try of all is free
    SetTryButtonClicked(true);
  }
  if (SpinAnim) SpinAnim->Play(isFree ? TrySkinKeys::SpinFree : TrySkinKeys::SpinAd, -1, 0.0f);
  co_await engine::WaitForSeconds{kSpinSeconds};
  if (isFree) {
    StartMatchInSkin();
  } else if (TL_AdUtility::HasRewardedVideo()) {
    waitingForAd_ = true;
    TL_AdUtility::ShowRewardedAd(TrySkinKeys::Placement);
  } else {
    // The ad went away during the spin: nothing to watch, so the try is free.
    StartMatchInSkin();
  }
}

void TrySkinPopup::OnRewardedResult(const std::string& /*adUnit*/, const std::string& from, AdResult result) {
  if (from != TrySkinKeys::Placement) return;
  waitingForAd_ = false;
  if (result == AdResult::REWARD) {
    AnalyticUtility::SendEvent("AD_Try");
    AnalyticUtility::LogUI_PopupEvent("AD_Try", "");
    StartMatchInSkin();
  } else {
    // Without the reward the popup closes and no match starts.
    Close();
  }
}

void TrySkinPopup::Close() { Object().SetActive(false); }

void TrySkinPopup::StartMatchInSkin() {
  Close();
  if (GameManager* gm = GameManager::Instance()) gm->StartGameWithSkin(skinIndex);
}

}  // namespace vorple
