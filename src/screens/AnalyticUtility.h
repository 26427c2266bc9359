#pragma once
// The game's only door to analytics. The back-ends arrive with the service
// layer; until then the calls are accepted and dropped.
#include <string_view>

namespace vorple {

class AnalyticUtility {
 public:
  static void SendEvent(std::string_view /*name*/) {}
  static void SendEvent(std::string_view /*name*/, float /*value*/) {}
  static void LogGD_PlayerEvent(std::string_view /*category*/, std::string_view /*stat*/) {}
  static void LogGD_PlayerEvent(std::string_view /*category*/, std::string_view /*stat*/, float /*value*/) {}
  static void LogGD_PlayerSkinEvent(std::string_view /*statusType*/, std::string_view /*stats*/,
                                    std::string_view /*skinName*/) {}
  static void LogUI_ButtonEvent(std::string_view /*screenType*/, std::string_view /*buttonName*/,
                                std::string_view /*skinName*/) {}
  static void LogUI_ButtonEvent(std::string_view /*screenType*/, std::string_view /*extra*/) {}
  static void LogUI_PopupEvent(std::string_view /*screenType*/, std::string_view /*extra*/) {}
  static void SetUnlockedSkinProperty(int /*count*/) {}
  static void LogUI_ButtonEvent(std::string_view /*screenType*/, std::string_view /*buttonName*/, int /*popupCount*/) {}
  static void SetRateUserProperty(std::string_view /*value*/) {}
  static void SetSocialProperty(std::string_view /*value*/) {}
  static void SetKillDimension(int /*kills*/) {}
  static void SetScoreDimension(int /*score*/) {}
  static void SetTimeDimension(float /*seconds*/) {}
};

}  // namespace vorple
