#pragma once
// The pictures the game shares: a 4:5 crop of the match screen with the logo
// stamped near its bottom, and a skin shot (one skin drawn off the screen).
// Both come from the engine's FrameCapture; where none is provided (a
// headless run) nothing is captured and a warning says so. Pictures are
// shared: a new capture replaces the component's own, while a screen still
// showing the old one keeps it alive.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"

namespace vorple {

using Picture = std::shared_ptr<const engine::Image>;

// The centred 4:5 crop of a screen. A screen narrower than 4:5 is cut to
// its width rounded down to a multiple of 4 and centred vertically.
engine::PixelRect ScreenshotCrop(int screenWidth, int screenHeight);

class CaptureScreenshot : public engine::SceneSingleton<CaptureScreenshot> {
 public:
  static constexpr const char* kScreenshotTexture = "ScreenshotWithLogo";
  static constexpr const char* kSkinShotTexture = "SkinShot";
  static constexpr int kSkinShotWidth = 512, kSkinShotHeight = 256;

  // Scene values.
  int referenceWidth = 1920;  // the canvas's design width
  int paddingY = 40;          // logo above the bottom edge, design pixels
  std::string iconTexture = "logo";
  int iconDesignWidth = 0;    // the logo's width in design pixels (0: the texture's own)

  void Awake() override;

  void TakeScreenshotWithLogo();
  // The same, for a caller that waits for its end.
  engine::Routine TakeScreenshotWithLogoRoutine();
  void TakeSkinShoot(int skinIndex, std::function<void()> onComplete = {});

  const Picture& ScreenshotWithLogoTexture() const { return screenshotWithLogoTexture; }
  const Picture& SkinShotTexture() const { return skinShotTexture; }
  // The name of the skin in the last skin shot ("" before any).
  const std::string& SkinShotName() const { return skinShotName; }
  int ScaledPaddingY() const { return scaledPaddingY; }
  int IconWidth() const { return iconWidth; }
  int IconHeight() const { return iconHeight; }

  // Stamps the scaled logo into `shot` (row 0 at the top), centred, its
  // bottom `scaledPaddingY` rows above the picture's bottom, clipped to it.
  void StampLogo(engine::Image& shot) const;

 private:
  engine::Routine SkinShotRoutine(int skinIndex, std::function<void()> onComplete);
  engine::FrameCapture* Capture(const char* what);
  void ScaleIcon(int screenWidth);

  Picture screenshotWithLogoTexture;
  Picture skinShotTexture;
  std::string skinShotName;
  // The scaled logo by columns: iconPixels[x * iconHeight + y] is column x,
  // row y counted from the bottom.
  std::vector<engine::Pixel> iconPixels;
  int iconWidth = 0, iconHeight = 0;
  int scaledPaddingY = 0;
  int scaledForWidth = 0;  // screen width the logo was scaled for
  bool warnedNoCapture = false;
};

}  // namespace vorple
