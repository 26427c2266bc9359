#pragma once
// The skins screen: page tabs over a grid of tiles, the detail panel beside
// it, a frame in the page's colour, and the two offer popups. It takes the
// keys while it is shown: arrows or the d-pad move the focus over tabs, tiles
// and the panel's buttons, Enter / Space / A activates, Q / E or the
// shoulders switch the page, Escape / B closes a popup, else the screen.
#include <vector>

#include "engine/core/Event.h"
#include "screens/KeyFocus.h"
#include "screens/UIScreen.h"

namespace engine {
class Input;
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace vorple {

class SkinPage;
class SkinSelector;
class RewardedSkinPopup;
class TrySkinPopup;

class SkinsScreen : public UIScreen {
 public:
  // Scene references, set by the screen's assembly.
  engine::ui::Button* closeButton = nullptr;
  engine::SceneObject* skinContainer = nullptr;
  std::vector<engine::ui::Image*> lines;  // the frame, painted in the page's colour
  SkinSelector* selector = nullptr;
  RewardedSkinPopup* rewardedSkinPopup = nullptr;
  TrySkinPopup* trySkinPopup = nullptr;
  engine::SceneObject* focusFrame = nullptr;
  engine::Input* input = nullptr;  // null: the located one

  void Awake() override;
  void Start() override;
  void Update() override;
  ~SkinsScreen() override;

  void ShowScreen() override;
  void HideScreen() override;

  // The page after (+1) or before (-1) the one shown, wrapping.
  void SwitchPage(int step);
  KeyFocus& Focus() { return focus_; }

 private:
  void Paint(SkinPage& page);
  void HandleKeys(const engine::Input& in);

  KeyFocus focus_;
  engine::Event<SkinPage&>::Token pageToken_;
};

}  // namespace vorple
