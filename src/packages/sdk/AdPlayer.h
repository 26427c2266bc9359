#pragma once
// The desktop's ad player: test ads that fill and fail as the settings say,
// shown as a full-window placeholder over every screen ("Test ad", the
// placement, a real-time countdown and a close button) that takes all input
// while it is up. Every ad network stand-in shares the one player.
//
// A rewarded ad closed after its countdown ended is Watched, closed earlier
// Closed; an interstitial can be closed once its countdown ended (Closed).
// Each show ends in exactly one outcome.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "packages/sdk/AdPlayerSettings.h"

namespace engine {
class Input;
class SceneObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace packages::sdk {

enum class AdFormat { Interstitial = 0, Rewarded = 1 };
enum class AdPlayerOutcome { Watched, Closed, Failed };
// Who answers the overlay: a person at the window, or, where nobody
// watches (headless runs, screenshots, scripted windows), a stand-in that
// watches each ad to its end, closes it as early as it may, or has every
// show fail.
enum class AdViewer { Person, Watch, Skip, Fail };

class AdPlayer : public engine::Component {
 public:
  using Done = std::function<void(AdPlayerOutcome)>;

  AdPlayerSettings settings;
  AdViewer viewer = AdViewer::Person;
  engine::Input* input = nullptr;  // null: the located one

  explicit AdPlayer(uint64_t seed = 0xad5eed) : random_(seed) {}

  // Starts loading an ad of the format unless one is loaded or loading.
  void Request(AdFormat format);
  bool IsReady(AdFormat format) const { return slot(format).ready; }
  bool IsLoading(AdFormat format) const { return slot(format).loading; }
  // Forgets loaded and loading ads (a new session).
  void Reset();

  // Shows the loaded ad. Not loaded, or failing by chance: Failed at once.
  void Show(AdFormat format, std::string placement, Done done);
  // Shows an ad another SDK loaded: `title` names its network and unit,
  // `seconds` is its countdown. Already showing, or a viewer that fails
  // every show: Failed at once.
  void Present(AdFormat format, std::string title, double seconds, Done done);
  bool IsShowing() const { return showing_; }
  // True when a show now would fail at once (one is up, or the viewer fails
  // them all), so an SDK can refuse it at the call.
  bool RefusesShows() const { return showing_ || viewer == AdViewer::Fail; }
  double SecondsLeft() const { return secondsLeft_; }
  bool CanClose() const;
  // The close button, Escape or Enter.
  void Close();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Slot {
    bool ready = false;
    bool loading = false;
    double wait = 0.0;
  };
  Slot& slot(AdFormat f) { return slots_[static_cast<size_t>(f)]; }
  const Slot& slot(AdFormat f) const { return slots_[static_cast<size_t>(f)]; }
  engine::Input* In() const;
  void Finish(AdPlayerOutcome outcome);
  void Refresh();

  engine::Random random_;
  std::array<Slot, 2> slots_{};
  bool showing_ = false;
  AdFormat format_ = AdFormat::Interstitial;
  double secondsLeft_ = 0.0;
  Done done_;

  engine::SceneObject* panel_ = nullptr;
  engine::ui::Text* placement_ = nullptr;
  engine::ui::Text* countdown_ = nullptr;
  engine::ui::Text* hint_ = nullptr;
  engine::ui::Button* close_ = nullptr;
  engine::ui::Text* closeLabel_ = nullptr;
};

}  // namespace packages::sdk
