#pragma once
// The rate prompt: an overlay over the menu asking, once, for a store
// rating. "Rate Now" opens the store's rating page through the service
// layer and "No, thanks" declines for good; "Later" asks again after
// `laterRate.afterSession` more sessions, once a match of at least
// `laterRate.minGameTime` seconds was played, on a later day. The answer is
// kept in the save store. A stored status that is not one of the four names
// is read as declined (with a warning) and left as it is.
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"

namespace engine {
class SceneObject;
class Scene;
}  // namespace engine
namespace engine::ui {
class Animator;
class Button;
class Text;
}  // namespace engine::ui

namespace vorple {

class RatePopup : public engine::SceneSingleton<RatePopup> {
 public:
  enum class RatePopupStatus { None = 0, Showed = 1, Remind = 2, Ignore = 3 };

  static constexpr const char* kRateStatusKey = "RateStatus";
  static constexpr const char* kRateSessionCountKey = "RateSessionCount";
  static constexpr const char* kRemindDateKey = "RemindDate";
  static constexpr const char* kShowState = "Show";
  static constexpr const char* kHideState = "Hide";

  std::string title = "Do you enjoy playing?";
  std::string message = "Your support with ratings and reviews can help us grow the game.";
  std::string rate = "Rate Now";
  std::string later = "Later";
  std::string no = "No, thanks";

  // Scene references.
  engine::SceneObject* panel = nullptr;
  engine::ui::Button* rateButton = nullptr;
  engine::ui::Button* laterButton = nullptr;
  engine::ui::Button* noButton = nullptr;
  engine::ui::Button* rateButtonAtMenu = nullptr;  // may be absent
  engine::ui::Animator* m_Anim = nullptr;
  engine::ui::Text* titleText = nullptr;
  engine::ui::Text* messageText = nullptr;
  engine::ui::Text* rateText = nullptr;
  engine::ui::Text* laterText = nullptr;
  engine::ui::Text* noText = nullptr;

  void Awake() override;

  static RatePopupStatus RateStatus();
  static void SetRateStatus(RatePopupStatus status);
  static int RateSessionCount();
  static void SetRateSessionCount(int session);
  // "M/d/yyyy" (UTC); today when none is stored.
  static std::string RemindDate();

  void ShowPopup();
  void HidePopup();
  bool CanShowRate() const;

  void Handle_RateButtonClick();
  void Handle_LaterButtonClick();
  void Handle_NoButtonClick();
  void Handle_RateButtonAtMenuClick();

  // For key focus: the control focused first, and what Escape does.
  engine::ui::Button* DefaultControl() const { return rateButton; }
  void Back() { Handle_LaterButtonClick(); }

 private:
  engine::Routine HideRoutine();
};

// Today's UTC date as "M/d/yyyy".
std::string TodayText();

// The overlay's panel under `parent` (over every screen), hidden.
void BuildRatePanel(engine::Scene& scene, engine::SceneObject& parent, RatePopup& popup);

}  // namespace vorple
