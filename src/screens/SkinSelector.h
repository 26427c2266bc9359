#pragma once
// The detail panel of the skins screen: the shown tile's name, head and
// tail, and one mode panel with what the player can do with it (select it,
// pick a colour, visit a social page, watch ads for it, try it).
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
class Text;
class RectTransform;
}  // namespace engine::ui

namespace vorple {

class SkinItem;
class MultipleSkinItem;
class RewardedSkinPopup;
class TrySkinPopup;

enum class SelectorMode : int { None = 0, SelectItem = 1, SelectedItem = 2, ChooseColor = 3, Platform = 4, WatchAd = 5, Try = 6 };

class SkinSelector : public engine::Component {
 public:
  // Scene references, set by the screen's assembly.
  engine::ui::Text* skinName = nullptr;
  engine::ui::Image* skinHead = nullptr;
  engine::ui::Image* skinTail = nullptr;
  engine::ui::Button* actionButton = nullptr;
  engine::SceneObject* lockPanel = nullptr;
  engine::ui::Image* lockImage = nullptr;
  engine::SceneObject* currentPanel = nullptr;
  engine::SceneObject* selectItemPanel = nullptr;
  engine::ui::Button* selectItemButton = nullptr;
  engine::SceneObject* selectedItemPanel = nullptr;
  engine::SceneObject* chooseColorPanel = nullptr;
  engine::ui::Button* selectChooseColorButton = nullptr;
  engine::SceneObject* colorSelectorPanel = nullptr;
  engine::ui::Button* chooseColorNextButton = nullptr;
  engine::ui::Button* chooseColorPrevButton = nullptr;
  engine::ui::Text* chooseColorSelected = nullptr;
  engine::SceneObject* platformPanel = nullptr;
  engine::ui::Button* platformButton = nullptr;
  engine::ui::Text* platformButtonText = nullptr;
  engine::ui::Text* platformText = nullptr;
  engine::SceneObject* watchAdPanel = nullptr;
  engine::ui::Button* watchAdButton = nullptr;
  engine::ui::Text* watchAdLabel = nullptr;
  engine::ui::Text* watchAdRemaining = nullptr;
  engine::ui::Image* watchButtonIcon = nullptr;
  RewardedSkinPopup* rewardedSkinPopup = nullptr;
  engine::SceneObject* tryPanel = nullptr;
  engine::ui::Button* tryButton = nullptr;
  engine::ui::Text* tryCondition = nullptr;
  engine::ui::Text* tryConditionRemaining = nullptr;
  engine::ui::Image* tryButtonIcon = nullptr;
  TrySkinPopup* trySkinPopup = nullptr;

  SelectorMode selectorMode = SelectorMode::None;
  SkinItem* selectedSkinItem = nullptr;
  MultipleSkinItem* selectedMultipleSkinItem = nullptr;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  ~SkinSelector() override;

  // Shows the tile with that item index (the tile-tap handler).
  void ShowItem(int itemIndex);
  // The try button needs a network; the condition text moves to make room.
  void SetTryStatus();
  bool TryButtonShown() const;

  void Handle_ActionCenterClick();
  void Handle_ActionBottomClick();
  void Handle_NextColorClick();
  void Handle_PrevColorClick();

 private:
  void SetMode(SelectorMode mode, engine::SceneObject* panel);
  void Act(bool bottom);
  void Select();
  void OpenPage();
  void OpenWatchOffer();
  void OpenTryOffer();
  void ShowColour(int skinIndex);
  void Unsubscribe();

  engine::Event<int, int>::Token clickToken_;
  bool wired_ = false;
};

}  // namespace vorple
