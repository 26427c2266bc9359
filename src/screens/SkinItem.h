#pragma once
// A tile of the skins screen: one catalogue entry, its head picture, and the
// marks for "selected", "shown in the detail panel" and "locked". A tap
// raises OnSkinItemClicked, which the detail panel listens to while it is up.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "progression/SkinObject.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace vorple {

class SkinItem : public engine::Component {
 public:
  // (itemIndex, skinIndex) of the tapped tile.
  static inline engine::Event<int, int> OnSkinItemClicked;

  // Scene references, set by the screen's assembly.
  engine::ui::Button* button = nullptr;
  engine::ui::Image* itemImage = nullptr;
  engine::SceneObject* selectedPanel = nullptr;
  engine::SceneObject* hoverPanel = nullptr;
  engine::SceneObject* lockPanel = nullptr;
  engine::ui::Image* lockIcon = nullptr;
  int itemIndex = 0;
  int skinIndex = 0;

  SkinPageType pageType = SkinPageType::None;  // set by its page
  bool initialized = false;

  // Copies the catalogue entry, sets the lock and selection marks and wires
  // the tap. Run once by the tile's page.
  virtual void Initialize();
  // Shows the hover and selected marks and drops the lock.
  virtual void SelectItem();
  // Hides the hover and selected marks.
  virtual void DeselectItem();
  virtual bool IsMultiple() const { return false; }

  SkinObject& GetSkinObject() { return skinObject; }
  // The catalogue's selected item is this tile.
  bool selected() const;
  void SetHover(bool shown);

  void FireItemClickEvent();

 protected:
  void SetUp();  // the shared part of Initialize
  void ShowHead();

  SkinObject skinObject;

 private:
  bool wired_ = false;
};

// A colour set: the consecutive catalogue entries start..end, of which
// skinIndex is the one shown.
class MultipleSkinItem : public SkinItem {
 public:
  int startSkinIndex = 0;
  int endSkinIndex = 0;

  void Initialize() override;
  bool IsMultiple() const override { return true; }
  // Shows another colour; on the selected tile the choice is stored at once.
  void SetItemIndex(int skinIndex);
};

}  // namespace vorple
