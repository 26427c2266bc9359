/*
 * One position from 0 to 1, currTime, drives the whole carousel: each mode has a node on that
 * line, and ChangePosition turns the position into draw order, title, offsets and scales. Start
 * gathers the buttons and restores the mode stored in Prefs. A drag or Step picks a new node, and
 * Snap travels to it, stores the mode and selects its button. The choosing flag is held from the
 * start of a gesture until Snap ends, and moveable is off before Start and during Snap, so one
 * gesture runs at a time.
 */
#include "screens/ModeSelector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/MenuScreen.h"
#include "screens/UIScreenController.h"

namespace vorple {

namespace {
constexpr int kModes = 5;
constexpr float kButtonSpacing = 400.0f;  // canvas units between two modes at rest
}  // namespace

// --- ModeButton ----------------------------------------------------------------

void ModeButton::Awake() {
  // Read once, while the siblings are still in mode order; OrderChildren shuffles them later, so
  // the sibling index stops matching the mode.
  index = Object().SiblingIndex();
  if (button) button->onClick.AddListener([this] { StartGame(); });
}

void ModeButton::OnEnable() {
  if (button) button->SetEnabled(true);
  if (statusText) statusText->text = index == 0 ? "PLAY" : "LOCKED";
}

void ModeButton::StartGame() {
  // Selection is dropped during a drag and a snap, so a tap on a moving button starts nothing.
  if (!selected) return;
  if (button) button->SetEnabled(false);  // against double taps; the next show enables it
  if (UIScreenController* c = UIScreenController::Instance(); c && c->menuScreen)
    c->menuScreen->Handle_PlayButtonClick(index);
}

void ModeButton::Select() { selected = true; }
void ModeButton::Deselect() { selected = false; }

// --- ModeSelector --------------------------------------------------------------

int ModeSelector::SelectedGameMode() {
  // A missing key gives mode 0, and a stored 9 would come back as 4.
  return std::clamp(engine::Locator<engine::Prefs>::Ref().GetInt(kSelectedGameModeKey, 0), 0, kModes - 1);
}

void ModeSelector::SetSelectedGameMode(int mode) {
  engine::Locator<engine::Prefs>::Ref().SetInt(kSelectedGameModeKey, std::clamp(mode, 0, kModes - 1));
}

// The limits lie halfway between the nodes of five modes, rounded to two places. The nodes are at
// 1/6, 2/6, 3/6, 4/6 and 5/6, so 0.30 falls between 0.25 and 0.42 and gives mode 1. Another number
// of modes needs other limits.
int ModeSelector::CenterIndexFor(float t) {
  if (t <= 0.25f) return 0;
  if (t <= 0.42f) return 1;
  if (t <= 0.58f) return 2;
  if (t <= 0.75f) return 3;
  return 4;
}

// Depends on the stored mode, not on currentIndex, so during a drag it still returns the button
// selected before. Null when the list is shorter than the stored mode, as it is before Start.
ModeButton* ModeSelector::SelectedButton() const {
  const int i = SelectedGameMode();
  return i < static_cast<int>(modeButtons.size()) ? modeButtons[static_cast<size_t>(i)] : nullptr;
}

void ModeSelector::Start() {
  // The vector keeps the original order for good, which lets the rest of the class index it by
  // mode after the siblings have been rearranged.
  modeButtons.clear();
  for (engine::SceneObject* child : Object().Children())
    if (auto* b = child->GetComponent<ModeButton>()) modeButtons.push_back(b);
  // One more than the count keeps the end nodes away from 0 and 1; five buttons give a spacing of
  // 1/6.
  distBetweenAnimNodes = 1.0f / static_cast<float>(modeButtons.size() + 1);
  moveable = true;
  ChangePosition(distBetweenAnimNodes * static_cast<float>(SelectedGameMode() + 1));
  if (ModeButton* b = SelectedButton()) {
    b->Select();
    if (tutorialImage) tutorialImage->SetEnabled(b->IsAvailable());
  }
}

void ModeSelector::ChangePosition(float time) {
  currTime = std::clamp(time, 0.0f, 1.0f);
  OrderChildren(CenterIndexFor(currTime));
  PlaceButtons();
}

void ModeSelector::OrderChildren(int center) {
  // A drag calls this for every movement, but the order changes only with the centre. The initial
  // -1 makes the first call go through.
  if (center == currentIndex) return;
  currentIndex = center;
  auto b = [this](int i) -> engine::SceneObject* {
    return i < static_cast<int>(modeButtons.size()) ? &modeButtons[static_cast<size_t>(i)]->Object() : nullptr;
  };
  auto front = [&](int i) { if (auto* o = b(i)) o->SetAsFirstSibling(); };
  auto back = [&](int i) { if (auto* o = b(i)) o->SetAsLastSibling(); };
  switch (center) {
    case 0:
      // Each call puts its button behind the earlier ones, giving 4, 3, 2, 1, 0 from back to
      // front. The other cases likewise end with the centre on top and nearer neighbours over
      // farther ones.
      for (int i = 0; i < kModes; ++i) front(i);
      break;
    case 1:
      back(0);
      for (int i = 2; i < kModes; ++i) front(i);
      back(1);
      break;
    case 2: {
      const int order[] = {0, 1, 4, 3};
      for (int k = 0; k < 4; ++k)
        if (auto* o = b(order[k])) o->SetSiblingIndex(k);
      back(2);
      break;
    }
    case 3:
      back(4);
      for (int i = 0; i < 4; ++i) back(i);
      break;
    default:
      if (center == static_cast<int>(modeButtons.size()) - 1)
        for (int i = 0; i < kModes; ++i) back(i);
      break;
  }
  if (modeName && center >= 0 && center < kModes) modeName->text = modeNames[static_cast<size_t>(center)];
}

void ModeSelector::PlaceButtons() {
  // The spacing is zero until Start has run, and the offset below divides by it.
  if (distBetweenAnimNodes <= 0.0f) return;
  for (size_t i = 0; i < modeButtons.size(); ++i) {
    auto* rt = modeButtons[i]->Object().GetComponent<engine::ui::RectTransform>();
    if (!rt) continue;
    // Distance from the centre, counted in modes and negative to the left. With currTime at 3/6,
    // mode 3 at 4/6 has offset 1, so it sits at x 400 with scale 0.65; buttons farther out shrink
    // no more.
    const float offset = (distBetweenAnimNodes * static_cast<float>(i + 1) - currTime) / distBetweenAnimNodes;
    rt->anchoredPosition = {offset * kButtonSpacing, 0.0f};
    const float s = 1.0f - 0.35f * std::min(1.0f, std::fabs(offset));
    rt->SetLocalScale({s, s});
  }
}

void ModeSelector::Step(int by) {
  if (!moveable || choosing) return;
  const int target = std::clamp(currentIndex + by, 0, static_cast<int>(modeButtons.size()) - 1);
  if (target == currentIndex) return;
  // Set before the routine starts, so a repeated key press is ignored until the snap has finished.
  choosing = true;
  StartRoutine(Snap(distBetweenAnimNodes * static_cast<float>(target + 1)));
}

bool ModeSelector::OnMove(engine::Vec2 direction) {
  if (direction.x == 0.0f) return false;
  Step(direction.x > 0.0f ? 1 : -1);
  return true;
}

void ModeSelector::OnBeginDrag(engine::ui::PointerEventData& e) {
  if (!moveable || choosing) return;
  // Remembered so that a second finger can neither move the carousel nor end the drag.
  pointerId = e.pointerId;
  choosing = true;
  if (tutorialImage) tutorialImage->SetEnabled(false);
  if (ModeButton* b = SelectedButton()) b->Deselect();
}

void ModeSelector::OnDrag(engine::ui::PointerEventData& e) {
  if (!moveable || !choosing || e.pointerId != pointerId) return;
  const float width = rectTransform ? rectTransform->Size().x : 0.0f;
  if (width <= 0.0f) return;
  // A drag across the full width is worth 1.0. Moving right lowers the position and brings in
  // earlier modes.
  const float next = currTime - e.delta.x / width;
  if (next != currTime) ChangePosition(next);
}

void ModeSelector::OnEndDrag(engine::ui::PointerEventData& e) {
  if (!moveable || !choosing || e.pointerId != pointerId) return;
  StartRoutine(Snap(distBetweenAnimNodes * static_cast<float>(currentIndex + 1)));
}

engine::Routine ModeSelector::Snap(float target) {
  moveable = false;
  // Must come before the new mode is stored, since SelectedButton would then return the new button
  // and leave the old one selected.
  if (ModeButton* b = SelectedButton()) b->Deselect();
  if (tutorialImage) tutorialImage->SetEnabled(false);
  while (currTime != target) {
    const float d = target - currTime;
    // The last step lands exactly on the target, without which the float comparison in the loop
    // might never end. One mode is 0.1667, so it takes eight full steps and a short ninth.
    ChangePosition(std::fabs(d) <= kSnapStep ? target : currTime + (d > 0 ? kSnapStep : -kSnapStep));
    co_await engine::NextFrame{};
  }
  SetSelectedGameMode(currentIndex);
  if (ModeButton* b = SelectedButton()) {
    b->Select();
    if (tutorialImage) tutorialImage->SetEnabled(b->IsAvailable());
  }
  moveable = true;
  choosing = false;
  // Keys that stepped the carousel keep the centred mode focused.
  if (auto* nav = engine::ui::FocusNavigator::Instance(); nav && nav->Focused())
    if (nav->Focused()->Object().Parent() == &Object())
      if (ModeButton* b = SelectedButton(); b && b->button) nav->SetFocus(b->button);
}

}  // namespace vorple
