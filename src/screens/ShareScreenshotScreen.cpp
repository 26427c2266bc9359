/*
 * Shows the captured match picture in a frame fitted to its proportions and passes it on to the
 * share manager. ShowScreen takes the picture from CaptureScreenshot and keeps it in shown_ for
 * ShareOnInstagram, and HideScreen lets it go. BuildShareScreenshotPanel must run before Start,
 * which attaches listeners only to buttons that already exist.
 */
#include "screens/ShareScreenshotScreen.h"

#include "TransportLayer/TransportLayer.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/ArtNames.h"
#include "match/GameManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/ShareStatusLine.h"
#include "screens/UIScreenController.h"
#include "screens/Utils.h"

namespace vorple {

void ShareScreenshotScreen::Start() {
  if (instButton) instButton->onClick.AddListener([this] { ShareOnInstagram(); });
  if (closeButton) closeButton->onClick.AddListener([this] { Back(); });
}

void ShareScreenshotScreen::Back() {
  if (UIScreenController* ui = UIScreenController::Instance()) ui->OpenMenu();
}

void ShareScreenshotScreen::ShowScreen() {
  UIScreen::ShowScreen();
  AnalyticUtility::SendEvent("UI_Popup_Screenshot");
  AnalyticUtility::LogUI_PopupEvent("Screenshot", "");
  const CaptureScreenshot* capture = CaptureScreenshot::Instance();
  // Left empty when there is no capture component; the screen still opens, but ShareOnInstagram
  // then does nothing except log.
  shown_ = capture ? capture->ScreenshotWithLogoTexture() : Picture();
  if (!ssImage) return;
  ssImage->texture = shown_ ? CaptureScreenshot::kScreenshotTexture : "";
  engine::ui::RectTransform* image = ssImage->Object().GetComponent<engine::ui::RectTransform>();
  // Without a picture or a positive height there is no ratio to compute, so the sizes stay as they
  // were.
  if (!image || !shown_ || shown_->Height() <= 0) return;
  // Height is kept and width follows the picture. With the built height of 700, a 1920 by 1080
  // picture becomes about 1244 wide.
  image->sizeDelta.x = image->sizeDelta.y * static_cast<float>(shown_->Width()) / static_cast<float>(shown_->Height());
  // The holder is the border: 12 more on each side turns 1244 by 700 into about 1268 by 724.
  if (ssHolder)
    if (auto* holder = ssHolder->Object().GetComponent<engine::ui::RectTransform>())
      holder->sizeDelta = {image->sizeDelta.x + 2 * holderBorderThickness, image->sizeDelta.y + 2 * holderBorderThickness};
}

void ShareScreenshotScreen::HideScreen() {
  // Clears the flag so that the match manager no longer counts a screenshot as taken.
  if (GameManager* gm = GameManager::Instance()) gm->screenshotTaken = false;
  shown_.reset();
}

void ShareScreenshotScreen::ShareOnInstagram() {
  // Checked before the analytics calls, so a press with no picture is not counted as a share.
  if (!shown_ || !ssImage || ssImage->texture.Empty()) {
    engine::Log::Info("null");
    return;
  }
  AnalyticUtility::SendEvent("UI_Button_ScreenshotPopup_Share");
  AnalyticUtility::LogUI_ButtonEvent("ScreenshotPopup", "Share");
  // The manager may be null; the press is then still reported, but nothing is shared.
  if (auto* share = Quillmoor::TransportLayer::TransportLayer::ShareMediaManager)
    share->ShareOnInstagram(kChooseText, Utils::StorePageURL(), shown_, Quillmoor::TransportLayer::InstagramShareType::CHOOSER);
}

void BuildShareScreenshotPanel(engine::Scene& scene, ShareScreenshotScreen& screen) {
  namespace ui = engine::ui;
  engine::SceneObject& root = screen.Object();
  engine::Sprite plain;
  plain.texture = art::kPlain;
  ui::CreateImage(scene, "Backdrop", &root, ui::RectLayout::Fill(), plain, {0.05f, 0.06f, 0.1f, 0.97f});
  screen.ssHolder = &ui::CreateImage(scene, "Holder", &root, ui::RectLayout::At({0.5f, 0.5f}, {0, 70}, {600, 740}), plain,
                                     {0.95f, 0.95f, 0.97f, 1});
  screen.ssHolder->raycastTarget = false;
  // A child of the holder and centred in it, so the border stays even when ShowScreen resizes
  // both. Until then the margin is 20, from 600 by 740 around 560 by 700.
  screen.ssImage = &ui::CreateRect(scene, "Screenshot", &screen.ssHolder->Object(),
                                   ui::RectLayout::At({0.5f, 0.5f}, {}, {560, 700}))
                        .Object()
                        .AddComponent<ui::RawImage>();
  screen.ssImage->raycastTarget = false;
  screen.instButton = &ui::CreateButton(scene, "ShareButton", &root, ui::RectLayout::At({0.5f, 0}, {-220, 70}, {380, 110}),
                                        plain, "Share", 50);
  screen.instButton->Object().GetComponent<ui::Image>()->color = {0.72f, 0.25f, 0.62f, 1};
  screen.closeButton = &ui::CreateButton(scene, "CloseButton", &root, ui::RectLayout::At({0.5f, 0}, {220, 70}, {380, 110}),
                                         plain, "Close", 50);
  screen.closeButton->Object().GetComponent<ui::Image>()->color = {0.3f, 0.34f, 0.42f, 1};
  screen.statusText = &ui::CreateText(scene, "Status", &root, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-80, 60}}, "", 34);
  // The status line component gets the text it sits on; this screen does not write to that text
  // itself.
  screen.statusText->Object().AddComponent<ShareStatusLine>().text = screen.statusText;
}

}  // namespace vorple
