#pragma once
// A tab of the skins screen: the tiles of one page, shown and made
// interactive while its tab is on. A page marked new carries a flag until it
// is opened once; onPageSelected tells the screen to recolour its frame.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "progression/SkinObject.h"

namespace engine {
class SceneObject;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui

namespace vorple {

class SkinPage {
 public:
  static inline engine::Event<SkinPage&> onPageSelected;

  bool initialized = false;
  SkinPageType pageType = SkinPageType::None;
  engine::ui::CanvasGroup* skinGroup = nullptr;
  engine::SceneObject* skinContainer = nullptr;
  engine::ui::Toggle* toggle = nullptr;
  engine::ui::Text* pageNameText = nullptr;
  engine::ui::Image* pageIconImage = nullptr;
  engine::Sprite pageIconSprite;
  engine::Color pageColor = engine::Color::White();
  engine::SceneObject* newFlagImage = nullptr;
  bool isNew = false;
  std::string tag;

  // "Page_" and the page type's name.
  const std::string& openedTag();
  bool Opened();
  void SetOpenStatus(bool opened);

  // Once: the new flag, the label, the tab's listener, the page's tiles.
  void Initialize();
  void OnToggleValueChanged(bool status);
};

}  // namespace vorple
