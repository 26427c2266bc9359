#pragma once
// App sessions, the store and social-page addresses, and the social button.
//
// Sessions: a launch counts one, and so does a return after 60 s or more in
// the background (measured on UTC, so a change of the local offset while
// away neither lengthens nor shortens the absence).
//
// The social button invites the player to one of four networks at a time.
// A visit first asks for the network's app; when that address is refused
// (the desktop opens no app deep links) or the app did not take the player
// away within 0.75 s, the web page opens instead. On a desktop a browser
// does not pause the game, so an app address the opener accepted counts as
// having left. The visit unlocks the network's skin (once), then the button
// moves on to the next network not yet visited, or round all four.
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "progression/SkinObject.h"
#include "screens/SocialLinks.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Button;
}

namespace vorple {

class SkinItem;

class Utils : public engine::SceneSingleton<Utils> {
 public:
  static constexpr const char* kSessionCountKey = "AppSessionCount";
  static constexpr const char* kCurrentPlatformButtonKey = "CurrentPlatformButtonName";
  static constexpr double kNewSessionPauseSeconds = 60.0;
  static constexpr float kAppOpenWait = 0.75f;
  static constexpr float kAfterOpenWait = 0.1f;

  // Raised after every change of SessionCount.
  static inline engine::StaticEvent<> OnSessionCountChanged{"Utils::OnSessionCountChanged"};

  // Scene references.
  engine::ui::Button* facebookButton = nullptr;
  engine::ui::Button* twitterButton = nullptr;
  engine::ui::Button* youtubeButton = nullptr;
  engine::ui::Button* instagramButton = nullptr;
  // The locked tile each social page unlocks, registered by the tile.
  SkinItem* twitterSkinItem = nullptr;
  SkinItem* facebookSkinItem = nullptr;
  SkinItem* youtubeSkinItem = nullptr;
  SkinItem* instagramSkinItem = nullptr;
  SocialLinks links;  // from social.json
  int dragThreshold = 40;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  static int SessionCount();
  static void SetSessionCount(int value);
  // The UI event system's drag threshold while a screen is shown.
  void SetDragThreshold(int pixels);

  static bool IsPlatformPageOpened(SkinPlatform platform);
  static bool AllPlatformOpened();
  static std::string CurrentPlatformButtonName();
  static void SetCurrentPlatformButtonName(std::string_view name);
  static void OpenPlatformPage(SkinPlatform platform);

  // The store address, ending with the package identifier ("" before the
  // first frame).
  static const std::string& StorePageURL();

  void OpenFacebookPage() { OpenPage(SkinPlatform::Facebook); }
  void OpenTwitterPage() { OpenPage(SkinPlatform::Twitter); }
  void OpenYoutubePage() { OpenPage(SkinPlatform::Youtube); }
  void OpenInstagramPage() { OpenPage(SkinPlatform::Instagram); }

  void NextPlatformButton();
  void SetUserSocialProperty();

  engine::ui::Button* CurrentPlatformButton() const { return currentPlatformButton; }
  const std::string& SocialProperty() const { return socialProperty; }
  bool Opening(SkinPlatform platform) const { return opening_[Slot(platform)]; }

 private:
  static int Slot(SkinPlatform platform) { return static_cast<int>(platform) - 1; }
  engine::ui::Button* ButtonOf(SkinPlatform platform) const;
  SkinItem* SkinItemOf(SkinPlatform platform) const;
  void ShowOnly(engine::ui::Button* button);
  void OpenPage(SkinPlatform platform);
  engine::Routine Visit(SkinPlatform platform);

  std::string storePageURL;
  engine::ui::Button* currentPlatformButton = nullptr;
  bool opening_[4] = {false, false, false, false};
  bool leftApp = false;
  bool paused_ = false;
  std::chrono::system_clock::time_point pauseTime{};
  bool started = false;
  std::string socialProperty;
};

// The four network buttons (one shown at a time) at the menu's upper right.
void BuildSocialButtons(engine::Scene& scene, engine::SceneObject& menu, Utils& utils);

// "Facebook", "Twitter", "Youtube", "Instagram" ("None" otherwise).
std::string_view PlatformName(SkinPlatform platform);

}  // namespace vorple
