// The screen switcher: one screen at a time, hide before show, the first
// screen of a run, and a second controller that removes itself.
#include <gtest/gtest.h>

#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "progression/ScoreManager.h"
#include "screens/FirstScreen.h"
#include "screens/MenuScreen.h"
#include "screens/UIScreenController.h"

namespace vorple {
namespace {

// A screen that records its hooks.
class RecordingScreen : public UIScreen {
 public:
  void ShowScreen() override {
    UIScreen::ShowScreen();
    log->push_back(std::string("show ") + name);
    // Read inside the hook, this shows that the controller has already updated the previous screen
    // type by the time it calls ShowScreen.
    seenPrevious = UIScreenController::Instance()->PreviousScreenType();
  }
  // The base hook is not called here, so when the game object turns inactive in a test, the
  // controller itself did it.
  void HideScreen() override { log->push_back(std::string("hide ") + name); }
  std::vector<std::string>* log = nullptr;
  const char* name = "";
  UIScreenType seenPrevious = UIScreenType::None;
};

class ScreensTest : public ::testing::Test {
 protected:
  // The screen objects start inactive, so whatever is active after the first step was opened by
  // the controller. The recording screen gets its log and name here because its hooks use both as
  // soon as it is shown.
  ScreensTest() {
    engine::SceneObject& canvas = scene.CreateObject("Canvas");
    ui = &canvas.AddComponent<UIScreenController>();
    menuObject = &scene.CreateObject("Menu", &canvas);
    menuObject->SetActive(false);
    menuObject->AddComponent<MenuScreen>();
    ui->menuScreen = menuObject->GetComponent<MenuScreen>();
    firstObject = &scene.CreateObject("First", &canvas);
    firstObject->SetActive(false);
    ui->firstScreen = &firstObject->AddComponent<FirstScreen>();
    gameObject = &scene.CreateObject("Game", &canvas);
    gameObject->SetActive(false);
    auto& game = gameObject->AddComponent<RecordingScreen>();
    game.log = &log;
    game.name = "game";
    recording = &game;
  }
  engine::MemoryPrefs prefs;
  // Preferences are provided before the scene is built, and they start empty for each test, which
  // makes the player a new one.
  engine::ScopedService<engine::Prefs> provide{&prefs};
  engine::Scene scene;
  UIScreenController* ui = nullptr;
  engine::SceneObject *menuObject = nullptr, *firstObject = nullptr, *gameObject = nullptr;
  RecordingScreen* recording = nullptr;
  std::vector<std::string> log;
};

TEST_F(ScreensTest, ANewPlayerSeesTheFirstRunScreen) {
  scene.Step(1.0f / 60);
  EXPECT_EQ(ui->CurrentScreenType(), UIScreenType::First);
  EXPECT_TRUE(firstObject->ActiveSelf());
  EXPECT_FALSE(menuObject->ActiveSelf());
}

TEST_F(ScreensTest, AReturningPlayerSeesTheMenu) {
  // The best time must be stored before the first step, because that is when the controller picks
  // the opening screen.
  ScoreManager::SetBestSurviveTime(3.0f);
  scene.Step(1.0f / 60);
  EXPECT_EQ(ui->CurrentScreenType(), UIScreenType::Menu);
  EXPECT_TRUE(menuObject->ActiveSelf());
}

TEST_F(ScreensTest, ChangeCanvasHidesThenShowsAndReopeningRerunsBothHooks) {
  scene.Step(1.0f / 60);
  ui->ChangeCanvas(UIScreenType::Game, gameObject);
  EXPECT_FALSE(firstObject->ActiveSelf());
  EXPECT_EQ(recording->seenPrevious, UIScreenType::First);
  // Opening the screen that is already open is not skipped: it is hidden and shown again, and it
  // becomes its own previous screen.
  ui->ChangeCanvas(UIScreenType::Game, gameObject);
  EXPECT_EQ(log, (std::vector<std::string>{"show game", "hide game", "show game"}));
  EXPECT_EQ(ui->PreviousScreenType(), UIScreenType::Game);

  // With no object to show, the open screen is still closed and the type still changes, but no
  // opened screen remains.
  ui->ChangeCanvas(UIScreenType::Dead, nullptr);
  EXPECT_FALSE(gameObject->ActiveSelf());
  EXPECT_EQ(ui->OpenedScreen(), nullptr);
  EXPECT_EQ(ui->CurrentScreenType(), UIScreenType::Dead);
  EXPECT_EQ(ui->PreviousScreenType(), UIScreenType::Game);
}

TEST_F(ScreensTest, OpenMenuRestoresTheTimeScale) {
  scene.Step(1.0f / 60);
  scene.GetTime().SetTimeScale(0.0f);
  ui->OpenMenu();
  EXPECT_EQ(scene.GetTime().TimeScale(), 1.0f);
}

TEST_F(ScreensTest, ASecondControllerRemovesItself) {
  engine::SceneObject& other = scene.CreateObject("Canvas2");
  // The first controller keeps the instance, and the newcomer's whole object leaves the scene, not
  // just the component.
  other.AddComponent<UIScreenController>();
  scene.Step(1.0f / 60);
  EXPECT_EQ(UIScreenController::Instance(), ui);
  EXPECT_EQ(scene.Find("Canvas2"), nullptr) << "removed at the end of its first frame";
}

}  // namespace
}  // namespace vorple
