/*
 * Builds three controller cards and keeps the highlighted one in step with the choice held by
 * GameManager. A press on a card's Select button goes through onItemSelected to SelectController,
 * which moves the highlight and stores the choice at once, so closing has nothing left to save.
 * ShowScreen uses the same path to highlight the stored choice.
 */
#include "screens/SettingsScreen.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "match/GameManager.h"
#include "screens/AnalyticUtility.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIScreenController.h"

namespace vorple {

namespace ui = engine::ui;

namespace {
const char* NameOf(ControllerType t) {
  switch (t) {
    case ControllerType::Right: return "Right";
    case ControllerType::Dynamic: return "Dynamic";
    case ControllerType::Left: return "Left";
  }
  // Reached only by a value outside the enum; SelectController also falls back to the left card
  // then.
  return "Left";
}
}  // namespace

// Returns early when nothing changes, so BuildPanel has to create each card in its unselected
// look: quiet colour, "Select" label and hover off. A selected card's button is disabled and
// cannot be pressed again.
void SettingsControllerItem::SetStatus(bool on) {
  if (selected == on) return;
  selected = on;
  if (selectImage) selectImage->color = on ? kButtonColor : kQuietButtonColor;
  if (hover) hover->SetEnabled(on);
  if (buttonLabel) buttonLabel->text = on ? SELECTED_TEXT : SELECT_TEXT;
  if (selectButton) selectButton->interactable = !on;
  if (auto* rt = Object().GetComponent<ui::RectTransform>()) rt->SetLocalScale(on ? engine::Vec2{1.1f, 1.1f} : engine::Vec2{1, 1});
}

void SettingsControllerItem::Handle_SelectButton() {
  if (onItemSelected) onItemSelected(controllerType);
}

void SettingsScreen::BuildPanel(engine::Scene& scene) {
  engine::SceneObject& o = Object();
  AddBackdrop(scene, o);
  ui::CreateText(scene, "Title", &o, ui::RectLayout::At({0.5f, 1}, {0, -110}, {1200, 110}), "<b>Controls</b>", 80);
  struct Card {
    ControllerType type;
    const char* title;
    float x;
  } cards[] = {{ControllerType::Left, "D-pad left", -520}, {ControllerType::Dynamic, "Joystick", 0},
               {ControllerType::Right, "D-pad right", 520}};
  // Cards are 520 apart and 440 wide, leaving a gap of 80. A selected card grows by 1.1 to 484, 22
  // more on each side, so 58 still remains next to it.
  for (const Card& c : cards) {
    auto& card = ui::CreateRect(scene, c.title, &o, ui::RectLayout::At({0.5f, 0.5f}, {c.x, 0}, {440, 520}));
    auto& item = card.Object().AddComponent<SettingsControllerItem>();
    item.controllerType = c.type;
    // Created before the card image so that it lies behind it and only its rim shows as a
    // highlight.
    item.hover = &ui::CreateImage(scene, "Hover", &card.Object(), ui::RectLayout::Fill(-8), {}, {0.95f, 0.75f, 0.2f, 1});
    item.hover->raycastTarget = false;
    item.hover->SetEnabled(false);
    ui::CreateImage(scene, "Card", &card.Object(), ui::RectLayout::Fill(), {}, {0.12f, 0.14f, 0.22f, 1}).raycastTarget = false;
    ui::CreateText(scene, "Name", &card.Object(), ui::RectLayout::At({0.5f, 1}, {0, -70}, {400, 70}), c.title, 48)
        .raycastTarget = false;
    item.selectButton = &AddButton(scene, "Select", card.Object(), ui::RectLayout::At({0.5f, 0}, {0, 80}, {320, 100}),
                                   SettingsControllerItem::SELECT_TEXT, kQuietButtonColor);
    item.selectImage = item.selectButton->Object().GetComponent<ui::Image>();
    item.buttonLabel = item.selectButton->Object().GetComponentInChildren<ui::Text>(true);
    // The capture refers to the component itself, not to the loop's local name for it, so it stays
    // valid for as long as the card does.
    item.selectButton->onClick.AddListener([&item] { item.Handle_SelectButton(); });
    item.onItemSelected = [this](ControllerType t) { SelectController(t); };
    (c.type == ControllerType::Left ? leftController : c.type == ControllerType::Dynamic ? dynamicController : rightController) =
        &item;
  }
  closeButton = &AddButton(scene, "Close", o, ui::RectLayout::At({0.5f, 0}, {0, 100}, {360, 110}), "Close");
  closeButton->onClick.AddListener([this] { Handle_CloseButton(); });
  AddFocusScope(o, closeButton, [this] { Handle_CloseButton(); });
}

void SettingsScreen::ShowScreen() {
  UIScreen::ShowScreen();
  AnalyticUtility::SendEvent("UI_Popup_Control");
  AnalyticUtility::LogUI_PopupEvent("Control", "");
  SelectController(GameManager::SelectedController());
}

void SettingsScreen::SelectController(ControllerType type) {
  // The old card is switched off before the new one is switched on, so two are never lit together.
  // From Left to Right: left goes off, selectedController becomes the right card, it lights up,
  // and Right is stored. Choosing the current card again ends in the same state.
  if (selectedController) selectedController->SetStatus(false);
  switch (type) {
    case ControllerType::Left: selectedController = leftController; break;
    case ControllerType::Dynamic: selectedController = dynamicController; break;
    case ControllerType::Right: selectedController = rightController; break;
    default:
      engine::Log::Info("Use left dpad as default");
      selectedController = leftController;
      break;
  }
  if (selectedController) selectedController->SetStatus(true);
  GameManager::SetSelectedController(type);
}

void SettingsScreen::Handle_CloseButton() {
  // Reads the stored choice, so with the joystick selected the event is
  // "UI_Button_ControlPopup_Close_Dynamic".
  const char* n = NameOf(GameManager::SelectedController());
  AnalyticUtility::SendEvent(fmt::format("UI_Button_ControlPopup_Close_{}", n));
  AnalyticUtility::LogUI_ButtonEvent("ControlPopup", "Close", n);
  UIScreenController::Ref().OpenMenu();
}

}  // namespace vorple
