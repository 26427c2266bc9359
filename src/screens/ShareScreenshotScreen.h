#pragma once
// The last match screenshot after the results, with a share button (the
// service layer's share manager, to Instagram through the chooser) and a
// close button back to the menu. On the desktop a share is saved to a
// folder; the screen says where ("Saved to ...") or that it failed.
#include <string>

#include "engine/core/Event.h"
#include "screens/CaptureScreenshot.h"
#include "screens/UIScreen.h"

namespace engine {
class Scene;
}
namespace engine::ui {
class Button;
class Image;
class RawImage;
class Text;
}  // namespace engine::ui

namespace vorple {

class ShareScreenshotScreen : public UIScreen {
 public:
  static constexpr const char* kChooseText = "Hey! Look at that awesome screenshot from #vorpleio ! ";

  engine::ui::Button* instButton = nullptr;
  engine::ui::Button* closeButton = nullptr;
  engine::ui::RawImage* ssImage = nullptr;
  engine::ui::Image* ssHolder = nullptr;
  float holderBorderThickness = 12.0f;
  engine::ui::Text* statusText = nullptr;  // where the last share went

  void Start() override;
  void ShowScreen() override;
  void HideScreen() override;
  void ShareOnInstagram();

  // The picture on show; it stays alive while shown, whatever is captured.
  const Picture& Shown() const { return shown_; }

  // For key focus: the control focused first, and what Escape does.
  engine::ui::Button* DefaultControl() const { return instButton; }
  void Back();

 private:
  Picture shown_;
};

void BuildShareScreenshotPanel(engine::Scene& scene, ShareScreenshotScreen& screen);

}  // namespace vorple
