/*
 * Builds the tutorial panel and runs it while it is shown. BuildPanel must come first: it creates
 * the player, progress bar and button that the other methods reach through member pointers. After
 * that the show hook starts the clip, Update copies the playback position to the bar, and the hide
 * hook stops those updates. The static from, read at show and again at the tap, decides what the
 * button says and does, so it has to be set before the screen opens.
 */
#include "screens/TutorialScreen.h"

#include <fmt/format.h>

#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "match/GameManager.h"
#include "screens/ScreenWidgets.h"
#include "screens/UIScreenController.h"

namespace vorple {

namespace ui = engine::ui;

// 48 frames at 12 a second last 4 seconds; the names run from Tutorial_00 to Tutorial_47.
engine::ui::VideoClip MakeTutorialClip() {
  ui::VideoClip clip;
  clip.frameRate = 12.0f;
  clip.frames.reserve(48);
  for (int i = 0; i < 48; ++i) clip.frames.push_back(fmt::format("Tutorial_{:02}", i));
  return clip;
}

bool TutorialScreen::TutorialShowed() { return engine::Locator<engine::Prefs>::Ref().GetInt(kTutorialShowedKey, 0) > 0; }
void TutorialScreen::SetTutorialShowed(bool shown) {
  engine::Locator<engine::Prefs>::Ref().SetInt(kTutorialShowedKey, shown ? 1 : 0);
}

// The player is given a pointer to the member TutorialVideoClip, not to the argument, so this
// screen must stay alive while the player uses it. A rejected clip also empties the member and
// clears that pointer.
bool TutorialScreen::SetClip(ui::VideoClip clip) {
  if (clip.FrameCount() == 0 || clip.frameRate <= 0.0f) {
    engine::Log::Warning("Tutorial clip has no frames; not played");
    TutorialVideoClip = {};
    if (TutorialVideo) TutorialVideo->clip = nullptr;
    return false;
  }
  TutorialVideoClip = std::move(clip);
  if (TutorialVideo) TutorialVideo->clip = &TutorialVideoClip;
  return true;
}

void TutorialScreen::BuildPanel(engine::Scene& scene) {
  engine::SceneObject& o = Object();
  AddBackdrop(scene, o);
  ui::CreateText(scene, "Title", &o, ui::RectLayout::At({0.5f, 1}, {0, -90}, {1200, 110}), "How to play", 72);
  auto& screen = engine::ui::AddRectTransform(scene.CreateObject("Video", &o));
  ui::RectLayout::At({0.5f, 0.5f}, {0, 40}, {1088, 612}).ApplyTo(screen);
  auto& raw = screen.Object().AddComponent<ui::RawImage>();
  raw.raycastTarget = false;
  TutorialVideo = &screen.Object().AddComponent<ui::VideoPlayer>();
  TutorialVideo->target = &raw;
  // TutorialVideo must be set by now, because SetClip hands the clip over only when there is a
  // player.
  SetClip(MakeTutorialClip());

  auto& bar = ui::CreateRect(scene, "Duration", &o, ui::RectLayout::At({0.5f, 0.5f}, {0, -330}, {1088, 16}));
  ui::CreateImage(scene, "Track", &bar.Object(), ui::RectLayout::Fill(), {}, {0.2f, 0.22f, 0.3f, 1});
  auto& fill = ui::CreateImage(scene, "Fill", &bar.Object(), ui::RectLayout::Fill(), {}, kButtonColor);
  TutorialDuration = &bar.Object().AddComponent<ui::Slider>();
  TutorialDuration->fillRect = fill.Object().GetComponent<ui::RectTransform>();
  TutorialDuration->interactable = false;  // it shows progress, it is not a seek bar

  CloseButton = &AddButton(scene, "Close", o, ui::RectLayout::At({0.5f, 0}, {0, 60}, {440, 110}), "Close", kButtonColor, 56);
  CloseButtonText = CloseButton->Object().GetComponentInChildren<ui::Text>(true);
  CloseButton->onClick.AddListener([this] { Handle_CloseButton(); });
  AddFocusScope(o, CloseButton, [this] { Back(); });
}

void TutorialScreen::ShowScreen() {
  UIScreen::ShowScreen();
  if (!TutorialShowed()) SetTutorialShowed(true);
  // ChangeCanvas records the previous type before it activates this screen, so the value is
  // already right here. With no controller, cameFrom_ keeps its last value.
  if (const UIScreenController* c = UIScreenController::Instance()) cameFrom_ = c->PreviousScreenType();
  if (CloseButton) CloseButton->interactable = true;
  if (CloseButtonText) CloseButtonText->text = from == 1 ? "Start Game" : "Close";
  if (TutorialVideo) TutorialVideo->Play();
  shown_ = true;
}

void TutorialScreen::HideScreen() {
  // ShowScreen calls Play without choosing a frame, so the position is put back here.
  if (TutorialVideo) TutorialVideo->SetFrame(0);
  shown_ = false;
}

void TutorialScreen::Update() {
  if (!shown_ || !TutorialVideo || !TutorialDuration) return;
  const long n = TutorialVideo->FrameCount();
  // Frame 24 of 48 gives 0.5. A player without frames gives 0 instead of a division by zero.
  TutorialDuration->SetValue(n > 0 ? static_cast<float>(TutorialVideo->Frame()) / static_cast<float>(n) : 0.0f, false);
}

void TutorialScreen::Handle_CloseButton() {
  if (from == 1) {
    CloseButton->interactable = false;  // one match per tap; the next show enables it again
    if (GameManager* gm = GameManager::Instance()) gm->StartGame(-1);
  } else {
    UIScreenController::Ref().OpenMenu();
  }
}

// Goes by cameFrom_, not by from; a previous screen other than First leads to the menu.
void TutorialScreen::Back() {
  UIScreenController& c = UIScreenController::Ref();
  if (cameFrom_ == UIScreenType::First) c.OpenFirst();
  else c.OpenMenu();
}

}  // namespace vorple
