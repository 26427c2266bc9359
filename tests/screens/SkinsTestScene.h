#pragma once
// The match scene with a small catalogue that has one skin of each kind the
// rules tell apart, a manual clock, an app (version, reachability), injected
// input, in-memory preferences and the skins screen built as the program
// builds it. Stored state can be set before the first frame with `prefs`.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "TransportLayer/TL_AdUtility.h"
#include "support/TransportFakes.h"
#include "engine/core/Clock.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/services/Application.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "match/MatchScene.h"
#include "progression/SkinCollection.h"
#include "progression/SkinStoreManager.h"
#include "screens/RewardedSkinPopup.h"
#include "screens/SkinItem.h"
#include "screens/SkinSelector.h"
#include "screens/SkinsScreen.h"
#include "screens/TrySkinPopup.h"
#include "screens/UIScreenController.h"
#include "support/SkinTestCatalogue.h"

namespace vorple::testing {

// Skins: 0-2 a colour set (item 0); 3 Kill 5; 4 Survive 60; 5 TotalKill 500;
// 6 DailyPlay 3; 7 ComeBackTomorrow 2; 8 WatchAd 3 in 24 h; 9 Youtube;
// 10 Score 40; 11 Kill 5 again (a second unlock in the same pass);
// Christmas page: 12-13 a colour set (item 11), 14 WatchAd 4 in 36 h (item 11).
inline constexpr std::string_view kSkinsFixture = R"({
  "skins": [
    {"name": "C0", "type": "Multible", "primary": "#ff0000", "secondary": "#000000"},
    {"name": "C1", "type": "Multible", "primary": "#00ff00", "secondary": "#000000"},
    {"name": "C2", "type": "Multible", "primary": "#0000ff", "secondary": "#000000"},
    {"name": "Kill5", "type": "Condition", "condition": "Kill", "limit": 5, "primary": "#111111", "secondary": "#000000"},
    {"name": "Survive60", "type": "Condition", "condition": "Survive", "limit": 60, "primary": "#222222", "secondary": "#000000"},
    {"name": "Total500", "type": "Condition", "condition": "TotalKill", "limit": 500, "primary": "#333333", "secondary": "#000000"},
    {"name": "Daily3", "type": "Condition", "condition": "DailyPlay", "limit": 3, "primary": "#444444", "secondary": "#000000"},
    {"name": "Tomorrow", "type": "Condition", "condition": "ComeBackTomorrow", "limit": 2, "primary": "#555555", "secondary": "#000000"},
    {"name": "Watch3", "type": "Condition", "condition": "WatchAd", "limit": 3, "watchHours": 24, "primary": "#666666", "secondary": "#000000"},
    {"name": "Tube", "type": "Shareable", "platform": "Youtube", "primary": "#777777", "secondary": "#000000"},
    {"name": "Score40", "type": "Condition", "condition": "Score", "limit": 40, "primary": "#888888", "secondary": "#000000"},
    {"name": "Kill5b", "type": "Condition", "condition": "Kill", "limit": 5, "primary": "#999999", "secondary": "#000000"},
    {"name": "X0", "type": "Multible", "primary": "#aa0000", "secondary": "#000000"},
    {"name": "X1", "type": "Multible", "primary": "#00aa00", "secondary": "#000000"},
    {"name": "Watch4", "type": "Condition", "condition": "WatchAd", "limit": 4, "watchHours": 36, "primary": "#aaaaaa", "secondary": "#000000"}
  ],
  "pages": [
    {"type": "Regular", "color": "#00ccff", "tiles": [
      {"itemIndex": 0, "start": 0, "end": 2}, {"itemIndex": 1, "skinIndex": 3}, {"itemIndex": 2, "skinIndex": 4},
      {"itemIndex": 3, "skinIndex": 5}, {"itemIndex": 4, "skinIndex": 6}, {"itemIndex": 5, "skinIndex": 7},
      {"itemIndex": 6, "skinIndex": 8}, {"itemIndex": 7, "skinIndex": 9}, {"itemIndex": 8, "skinIndex": 10},
      {"itemIndex": 9, "skinIndex": 11}]},
    {"type": "Christmas", "isNew": true, "color": "#ff0044", "tiles": [
      {"itemIndex": 10, "start": 12, "end": 13}, {"itemIndex": 11, "skinIndex": 14}]}
  ]
})";

inline MatchSceneConfig SkinsTestConfig(std::string_view catalogue) {
  MatchSceneConfig config;
  config.settings.aiCharacterCount = 0;
  config.nickNames = "Alpha\n";
  config.skins = ParseTestCatalogue(catalogue);
  config.autoStart = false;
  config.dressPellets = false;
  return config;
}

class SkinsTestScene {
 public:
  explicit SkinsTestScene(std::string_view catalogue = kSkinsFixture) : catalogue_(catalogue) {
    input.SetScreenSize(1920, 1080);
    app.SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }

  // Builds the scene and runs its first frame (the start-up steps).
  void Start(const std::function<void(MatchSceneConfig&)>& tune = {}) {
    MatchSceneConfig config = SkinsTestConfig(catalogue_);
    if (tune) tune(config);
    match = std::make_unique<MatchScene>(scene, config);
    Step();
  }
  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) {
      input.BeginFrame();
      scene.Step(dt);
    }
  }
  void Press(engine::Key key) {
    input.KeyDown(key);
    Step();
    input.KeyUp(key);
  }

  SkinCollection& Collection() { return *SkinCollection::Instance(); }
  UIScreenController& Ui() { return *UIScreenController::Instance(); }
  SkinsScreen& Screen() { return *Ui().skinsScreen; }
  SkinSelector& Selector() { return *Screen().selector; }
  SkinItem& Item(int itemIndex) { return *Collection().GetSkinItem(itemIndex); }
  void OpenSkins() {
    Ui().OpenSkins();
    Step();
  }
  void Tap(int itemIndex) { Item(itemIndex).button->onClick.Invoke(); }
  static void Reward(const char* placement, Quillmoor::TransportLayer::AdResult r) {
    Quillmoor::TransportLayer::TL_AdUtility::OnRewardedAdWatched.Invoke("unit", placement, r);
  }

  // The ad facade: `ads.rewardedReady` says whether a rewarded ad is ready;
  // results are handed in with Reward().
  testing_support::FakeAdManager ads;
  testing_support::ScopedFacade facade{&ads};
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs{&prefs};
  engine::ManualClock clock{engine::ManualClock::TimePoint{std::chrono::seconds(1767225600)}};  // 2026-01-01
  engine::ScopedService<engine::Clock> provideClock{&clock};
  engine::Application app;
  engine::ScopedService<engine::Application> provideApp{&app};
  engine::Input input;
  engine::ScopedService<engine::Input> provideInput{&input};
  engine::Scene scene{7};
  std::unique_ptr<MatchScene> match;

 private:
  std::string_view catalogue_;
};

}  // namespace vorple::testing
