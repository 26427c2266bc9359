/*
 * Shows one unlocked skin at a time from SkinCollection's IndexList, used as a queue. ShowScreen
 * calls ChangeStatus, which takes the front index and shows that skin; Close calls it again until
 * the queue is empty and another screen opens instead. Sharing runs from ShareOnInstagram, through
 * CaptureScreenshot when a new picture is needed, to ShareSkinShot. currentIndex and nameOfSkin
 * carry the shown skin between these steps.
 */
#include "screens/CongratsScreen.h"

#include <fmt/format.h>

#include "TransportLayer/TransportLayer.h"
#include "engine/core/InlineText.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/CaptureScreenshot.h"
#include "screens/ScreenWidgets.h"
#include "screens/ShareStatusLine.h"
#include "screens/UIScreenController.h"
#include "screens/Utils.h"

namespace vorple {

namespace ui = engine::ui;

void CongratsScreen::BuildPanel(engine::Scene& scene) {
  engine::SceneObject& o = Object();
  AddBackdrop(scene, o);
  ui::CreateText(scene, "Title", &o, ui::RectLayout::At({0.5f, 1}, {0, -120}, {1400, 120}), "<b>New skin unlocked!</b>", 84);
  // Tail and head are placed 220 apart and are each 220 wide, so the two images meet edge to edge.
  skinTail = &ui::CreateImage(scene, "SkinTail", &o, ui::RectLayout::At({0.5f, 0.5f}, {-110, 40}, {220, 140}));
  skinHead = &ui::CreateImage(scene, "SkinHead", &o, ui::RectLayout::At({0.5f, 0.5f}, {110, 40}, {220, 220}));
  skinNameText = &ui::CreateText(scene, "SkinName", &o, ui::RectLayout::At({0.5f, 0.5f}, {0, -140}, {900, 80}), "", 56);
  closeButton = &AddButton(scene, "Close", o, ui::RectLayout::At({0.5f, 0}, {-200, 120}, {340, 120}), "Great!");
  instagramButton =
      &AddButton(scene, "Share", o, ui::RectLayout::At({0.5f, 0}, {200, 120}, {340, 120}), "Share", kQuietButtonColor);
  statusText = &ui::CreateText(scene, "ShareStatus", &o, ui::RectLayout::At({0.5f, 0}, {0, 40}, {1600, 50}), "", 30);
  statusText->Object().AddComponent<ShareStatusLine>().text = statusText;
  closeButton->onClick.AddListener([this] { ChangeStatus(); });
  instagramButton->onClick.AddListener([this] { ShareOnInstagram(); });
  // The focus scope gets the same action as the Close button, so both step through the queue
  // alike.
  AddFocusScope(o, closeButton, [this] { ChangeStatus(); });
}

void CongratsScreen::ShowScreen() {
  UIScreen::ShowScreen();
  if (instagramButton) instagramButton->interactable = true;  // back on every show
  currentIndex = -1;
  // Read before ChangeStatus, which removes an index and can leave the list empty although a skin
  // is on show.
  const bool hadSkin = SkinCollection::Instance() && !SkinCollection::Instance()->IndexList.empty();
  ChangeStatus();
  // The event names a skin, so it goes out only when one was shown.
  if (hadSkin) {
    AnalyticUtility::SendEvent(engine::InlineText<>("UI_Popup_UnlockedSkin_{}", nameOfSkin));
    AnalyticUtility::LogUI_PopupEvent("UnlockedSkin", nameOfSkin);
  }
}

void CongratsScreen::ChangeStatus() {
  UIScreenController& c = UIScreenController::Ref();
  SkinCollection* sc = SkinCollection::Instance();
  if (!sc || sc->IndexList.empty()) {
    const GameManager* gm = GameManager::Instance();
    // A taken screenshot comes first, even when the previous screen was the skins screen.
    if (gm && gm->screenshotTaken) c.OpenScreenshot();
    else if (c.PreviousScreenType() == UIScreenType::Skins) c.OpenSkins();
    else c.OpenMenu();
    return;
  }
  currentIndex = sc->IndexList.front();
  // Removed as soon as it is picked, so every call moves on. With 4 and 7 queued, the first call
  // takes 4, the second takes 7 and the third leaves the screen.
  sc->IndexList.erase(sc->IndexList.begin());
  if (SkinStoreManager::Instance() && currentIndex >= 0 && currentIndex < SkinStoreManager::SkinCount()) {
    const SkinObject& skin = SkinStoreManager::SkinStore()[static_cast<size_t>(currentIndex)];
    if (skinHead) skinHead->sprite = skin.skinSprites.headSprite;
    if (skinTail) skinTail->sprite = skin.skinSprites.tailSprite;
    nameOfSkin = skin.name;
    if (skinNameText) skinNameText->text = skin.name;
  }
}

void CongratsScreen::ShareOnInstagram() {
  // Off until ShareSkinShot or the next ShowScreen turns it on, so a second press cannot start
  // another shot meanwhile.
  if (instagramButton) instagramButton->interactable = false;
  CaptureScreenshot* capture = CaptureScreenshot::Instance();
  if (!capture) return;
  // A shot of this skin taken before is shared again rather than redrawn.
  if (capture->SkinShotTexture() && capture->SkinShotName() == nameOfSkin) return ShareSkinShot();
  // The callback also runs when no shot was made, hence the texture test. It comes at the end of
  // the frame, so the instance is looked up again.
  capture->TakeSkinShoot(currentIndex, [this] {
    const CaptureScreenshot* done = CaptureScreenshot::Instance();
    if (done && done->SkinShotTexture()) ShareSkinShot();
  });
}

void CongratsScreen::ShareSkinShot() {
  const CaptureScreenshot* capture = CaptureScreenshot::Instance();
  // Without a share service the button still comes back and the press is still logged.
  if (auto* share = Quillmoor::TransportLayer::TransportLayer::ShareMediaManager; share && capture)
    share->ShareOnInstagram(kChooseText, Utils::StorePageURL(), capture->SkinShotTexture(),
                            Quillmoor::TransportLayer::InstagramShareType::CHOOSER);
  if (instagramButton) instagramButton->interactable = true;
  // Logged in both styles: a flat name ending in the skin, and a labelled event with the skin as a
  // parameter.
  AnalyticUtility::SendEvent(fmt::format("UI_Button_UnlockedSkinPopup_Instagram_{}", nameOfSkin));
  AnalyticUtility::LogUI_ButtonEvent("UnlockedSkinPopup", "Instagram", nameOfSkin);
}

}  // namespace vorple
