#pragma once
// Where the screens reach the service layer's share manager, rating system
// and game services. Each door is a handler the app (or a test) sets; an
// unset door behaves as the desktop's Development set does: nothing is
// shared or opened, and nobody is signed in.
#include <cstdint>
#include <functional>
#include <string_view>

#include "screens/CaptureScreenshot.h"

namespace vorple {

struct ServiceDoors {
  static inline std::function<void(std::string_view chooseText, std::string_view message, const Picture& picture)>
      shareOnInstagram;
  static inline std::function<void()> rate;
  static inline std::function<bool()> isAuthenticated;
  static inline std::function<void(std::function<void(bool)>)> authenticate;
  static inline std::function<void()> showLeaderboards;
  static inline std::function<void(int64_t score, std::string_view boardId)> reportScore;

  static void ShareOnInstagram(std::string_view chooseText, std::string_view message, const Picture& picture) {
    if (shareOnInstagram) shareOnInstagram(chooseText, message, picture);
  }
  static void Rate() {
    if (rate) rate();
  }
  static bool IsAuthenticated() { return isAuthenticated && isAuthenticated(); }
  static void Authenticate(std::function<void(bool)> callback) {
    if (authenticate) authenticate(std::move(callback));
    else if (callback) callback(false);
  }
  static void ShowLeaderboards() {
    if (showLeaderboards) showLeaderboards();
  }
  static void ReportScore(int64_t score, std::string_view boardId) {
    if (reportScore) reportScore(score, boardId);
  }
  // Forgets every handler (tests).
  static void Reset() {
    shareOnInstagram = {};
    rate = {};
    isAuthenticated = {};
    authenticate = {};
    showLeaderboards = {};
    reportScore = {};
  }
};

}  // namespace vorple
