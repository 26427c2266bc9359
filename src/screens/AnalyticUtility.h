/*
 * Declares static calls and the fixed texts they send; no object is needed and no state is kept.
 * Events come in two styles: flat names, passed whole to SendEvent, and labelled events, where a
 * Log call joins one EventLabel with values under ParameterKey names. The Set calls fill in a
 * property or dimension instead of sending an event. A Log overload is picked by the number and
 * type of its arguments, and that choice also decides which key a text is filed under.
 */
#pragma once
// The game's only door to analytics: its event labels, parameter keys,
// property names and bucket tables, each declared once here. Every call goes
// to the service root's analytics manager, which drops it while analytics
// are not initialised and enabled (or when no service layer runs).
#include <array>
#include <string_view>

#include "TransportLayer/Analytics/AnalyticPlatform.h"

namespace vorple {

class AnalyticUtility {
 public:
  using BucketEntry = Quillmoor::TransportLayer::BucketEntry;

  // The event name for the Log calls. The parameters tell what happened, so many buttons share one
  // label.
  struct EventLabel {
    static constexpr std::string_view UIButtonLabel = "UI_Button";
    static constexpr std::string_view UIPopupLabel = "UI_Popup";
    static constexpr std::string_view GDPlayerLabel = "GD_Player";
  };
  // The first three go out as user properties, the last three as custom dimensions with a bucket
  // table.
  struct PropertyLabel {
    static constexpr std::string_view RatePropertyLabel = "Rate";
    static constexpr std::string_view SocialPropertyLabel = "Social";
    static constexpr std::string_view UnlockedSkinPropertyLabel = "UnlockedSkinCount";
    static constexpr std::string_view KillPropertyLabel = "Kills";
    static constexpr std::string_view ScorePropertyLabel = "Score";
    static constexpr std::string_view TimePropertyLabel = "Time";
  };
  // Each key is spelled exactly like its constant.
  struct ParameterKey {
    static constexpr std::string_view StatusType = "StatusType";
    static constexpr std::string_view Stats = "Stats";
    static constexpr std::string_view Result = "Result";
    static constexpr std::string_view SkinName = "SkinName";
    static constexpr std::string_view ScreenType = "ScreenType";
    static constexpr std::string_view ButtonName = "ButtonName";
    static constexpr std::string_view PopupCount = "PopupCount";
    static constexpr std::string_view Extra = "Extra";
  };

  // Complete event names, not parts to be joined. The UI_Button prefix is written out in each, so
  // changing UIButtonLabel leaves these as they are.
  static constexpr std::string_view MainMenuPlayClassic = "UI_Button_MainMenu_PlayClassic";
  static constexpr std::string_view MainMenuShareGame = "UI_Button_MainMenu_ShareGameLink";
  static constexpr std::string_view MainMenuSkins = "UI_Button_MainMenu_Skins";
  static constexpr std::string_view MainMenuLeaderboard = "UI_Button_MainMenu_Leaderboard";
  static constexpr std::string_view MainMenuControl = "UI_Button_MainMenu_Control";
  static constexpr std::string_view MainMenuTutorialClassic = "UI_Button_MainMenu_TutorialClassic";
  static constexpr std::string_view MainMenuFacebook = "UI_Button_MainMenu_Facebook";
  static constexpr std::string_view MainMenuTwitter = "UI_Button_MainMenu_Twitter";
  static constexpr std::string_view MainMenuYoutube = "UI_Button_MainMenu_Youtube";
  static constexpr std::string_view MainMenuInstagram = "UI_Button_MainMenu_Instagram";
  // The constants say Skins, but the text sent says SkinScreen.
  static constexpr std::string_view SkinsFacebook = "UI_Button_SkinScreen_Facebook";
  static constexpr std::string_view SkinsTwitter = "UI_Button_SkinScreen_Twitter";
  static constexpr std::string_view SkinsYoutube = "UI_Button_SkinScreen_Youtube";
  static constexpr std::string_view SkinsInstagram = "UI_Button_SkinScreen_Instagram";

  // A row too many does not compile, while a row too few leaves a value-initialised one at the
  // end, so the size here and the rows in the .cpp have to change together.
  static const std::array<BucketEntry, 20> KillDimension;
  static const std::array<BucketEntry, 20> ScoreDimension;
  static const std::array<BucketEntry, 20> TimeDimension;

  // A flat event to the design-event back-end only.
  static void SendEvent(std::string_view eventName);
  static void SendEvent(std::string_view eventName, float value);
  static void LogGD_PlayerEvent(std::string_view statusType, std::string_view stats, float value);
  static void LogGD_PlayerEvent(std::string_view statusType, std::string_view result);
  static void LogGD_PlayerSkinEvent(std::string_view statusType, std::string_view stats, std::string_view skinName);
  static void LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName, std::string_view skinName);
  // An int as the third argument is sent as PopupCount, a text as SkinName.
  static void LogUI_ButtonEvent(std::string_view screenType, std::string_view buttonName, int popupCount);
  static void LogUI_ButtonEvent(std::string_view screenType, std::string_view extra);
  static void LogUI_PopupEvent(std::string_view screenType, std::string_view extra);
  static void SetRateUserProperty(std::string_view value);
  static void SetUnlockedSkinProperty(int count);
  static void SetSocialProperty(std::string_view value);
  // Kills and score arrive as whole numbers and become floats on the way to the buckets; time is a
  // float throughout.
  static void SetKillDimension(int kills);
  static void SetScoreDimension(int score);
  static void SetTimeDimension(float time);
};

}  // namespace vorple
