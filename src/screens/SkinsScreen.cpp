/*
 * Opens and closes the skins screen, paints its frame and turns keys and gamepad buttons into
 * actions. ShowScreen chooses the page to open; Update then passes each frame's input to
 * HandleKeys, which first settles whether a popup or the screen owns the keys. Pages report their
 * selection through a static event, and the frame takes their colour from it.
 */
#include "screens/SkinsScreen.h"

#include "TransportLayer/TL_AdUtility.h"
#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "progression/SkinCollection.h"
#include "screens/RewardedSkinPopup.h"
#include "screens/SkinItem.h"
#include "screens/TrySkinPopup.h"
#include "screens/UIScreenController.h"

namespace vorple {

using engine::GamepadButton;
using engine::Key;

void SkinsScreen::Awake() {
  focus_ = KeyFocus(focusFrame);
  pageToken_ = SkinPage::onPageSelected.AddListener([this](SkinPage& page) { Paint(page); });
}

SkinsScreen::~SkinsScreen() {
  // The event is static and would otherwise keep a listener holding a dead screen.
  if (pageToken_) SkinPage::onPageSelected.RemoveListener(pageToken_);
}

void SkinsScreen::Start() {
  if (closeButton)
    closeButton->onClick.AddListener([] {
      if (UIScreenController* ui = UIScreenController::Instance()) ui->OpenMenu();
    });
}

void SkinsScreen::Paint(SkinPage& page) {
  for (engine::ui::Image* line : lines) line->color = page.pageColor;
}

void SkinsScreen::ShowScreen() {
  UIScreen::ShowScreen();
  if (SkinCollection* c = SkinCollection::Instance()) {
    // After new skins were added, the first opening leads to the Christmas page. The flag is set
    // at once, so the next opening goes to the selected tile's page.
    if (c->isNewSkinAdded && !c->SkinsScreenOpenedAfterSkinUpdate()) {
      c->SetSkinsScreenOpenedAfterSkinUpdate(true);
      c->OpenSkinPage(SkinPageType::Christmas);
    } else if (SkinItem* item = c->GetSkinItem(SkinCollection::SelectedItemIndex())) {
      c->OpenSkinPage(item->pageType);
    }
  }
  Quillmoor::TransportLayer::TL_AdUtility::RequestRewardedAd();
}

void SkinsScreen::HideScreen() {
  UIScreen::HideScreen();
  focus_.Set(nullptr);
  if (SkinCollection* c = SkinCollection::Instance()) c->CloseAllSkinPages();
}

// Works on the tab toggles alone: the one that is on marks the current page, and turning on
// another asks for the change. If none is on, the first page counts as current.
void SkinsScreen::SwitchPage(int step) {
  SkinCollection* c = SkinCollection::Instance();
  if (!c || c->skinPages.empty()) return;
  const int n = static_cast<int>(c->skinPages.size());
  int on = 0;
  for (int i = 0; i < n; ++i)
    if (c->skinPages[static_cast<size_t>(i)].toggle && c->skinPages[static_cast<size_t>(i)].toggle->IsOn()) on = i;
  // The extra + n is needed because % keeps the sign in C++: with 4 pages, from 0 with step -1, -1
  // + 4 gives 3.
  const int next = ((on + step) % n + n) % n;
  if (engine::ui::Toggle* t = c->skinPages[static_cast<size_t>(next)].toggle) t->SetIsOn(true);
}

void SkinsScreen::Update() {
  const engine::Input* in = input ? input : engine::Locator<engine::Input>::Get();
  if (in) HandleKeys(*in);
}

void SkinsScreen::HandleKeys(const engine::Input& in) {
  auto pressed = [&](Key k, GamepadButton b) { return in.GetKeyDown(k) || in.GetGamepadButtonDown(b); };
  const bool back = pressed(Key::Escape, GamepadButton::B);
  // A pointer at work hides the key focus; the next key brings it back.
  for (const engine::PointerEvent& e : in.PointerEvents())
    if (e.kind == engine::PointerEventKind::Down) focus_.Set(nullptr);

  // A popup takes the keys while it is up.
  if (trySkinPopup && trySkinPopup->Object().ActiveInHierarchy()) {
    // While this popup is up, keys other than back are dropped, so focus cannot move behind it.
    if (back) trySkinPopup->Close();
    return;
  }
  engine::SceneObject* root = &Object();
  engine::ui::Selectable* fallback = nullptr;
  if (rewardedSkinPopup && rewardedSkinPopup->Object().ActiveInHierarchy()) {
    if (back) {
      rewardedSkinPopup->Handle_CloseClick();
      return;
    }
    // Focus is confined to the popup's own controls, with its watch button as the fallback target.
    root = &rewardedSkinPopup->Object();
    fallback = rewardedSkinPopup->WatchAdButton;
  } else {
    if (back) {
      // Going through the button's event makes the key and a click do the same thing.
      if (closeButton) closeButton->onClick.Invoke();
      return;
    }
    if (pressed(Key::Q, GamepadButton::LeftShoulder)) SwitchPage(-1);
    if (pressed(Key::E, GamepadButton::RightShoulder)) SwitchPage(+1);
    if (SkinCollection* c = SkinCollection::Instance())
      if (SkinItem* item = c->selectedSkinItem) fallback = item->button;
  }

  // One direction is taken per frame and later lines win: Up together with Right gives {1, 0}.
  engine::Vec2 dir;
  if (pressed(Key::Up, GamepadButton::DpadUp) || in.GetKeyDown(Key::W)) dir = {0, 1};
  if (pressed(Key::Down, GamepadButton::DpadDown) || in.GetKeyDown(Key::S)) dir = {0, -1};
  if (pressed(Key::Left, GamepadButton::DpadLeft) || in.GetKeyDown(Key::A)) dir = {-1, 0};
  if (pressed(Key::Right, GamepadButton::DpadRight) || in.GetKeyDown(Key::D)) dir = {1, 0};
  if (dir.x != 0.0f || dir.y != 0.0f) focus_.Move(*root, dir, fallback);
  if (in.GetKeyDown(Key::Tab)) focus_.Next(*root, fallback);
  if (pressed(Key::Enter, GamepadButton::A) || in.GetKeyDown(Key::Space)) {
    // The focused control may have been hidden since the last key, so the focus is checked against
    // the current root before it is activated. If nothing was activated, the press goes to Move
    // with no direction and the fallback.
    focus_.Validate(*root);
    if (!focus_.Activate()) focus_.Move(*root, {0, 0}, fallback);
  }
}

}  // namespace vorple
