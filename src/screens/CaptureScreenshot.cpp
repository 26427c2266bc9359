/*
 * Makes both pictures in routines that wait for the end of the frame, then read or draw pixels and
 * publish the result as a named texture. ScaleIcon prepares the logo for one screen width, in
 * Awake and again when the width has changed, and StampLogo blends that copy into each screenshot.
 * Both routines drop the old picture before they wait, so a null picture afterwards means that no
 * capture was made.
 */
#include "screens/CaptureScreenshot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageScale.h"
#include "progression/SkinStoreManager.h"

namespace vorple {

engine::PixelRect ScreenshotCrop(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return {};
  // Rounded down to a multiple of 4: a 1920x1080 screen gives 1080 / 5 * 4 = 864 wide at full
  // height, starting at x 528.
  const int width = screenHeight / 5 * 4;
  if (width <= screenWidth) return {(screenWidth - width) / 2, 0, width, screenHeight};
  // A 600x1000 screen would need 800, so the crop is 600 wide, 600 / 4 * 5 = 750 high and starts
  // at y 125. Both sides come from the same quarter, which keeps 4:5 exact.
  const int narrow = screenWidth / 4 * 4;
  const int height = narrow / 4 * 5;
  return {(screenWidth - narrow) / 2, (screenHeight - height) / 2, narrow, height};
}

// Warns once per component, however many pictures are asked for; the caller still has to test for
// null.
engine::FrameCapture* CaptureScreenshot::Capture(const char* what) {
  engine::FrameCapture* capture = engine::Locator<engine::FrameCapture>::Get();
  if (!capture && !warnedNoCapture) {
    warnedNoCapture = true;
    engine::Log::Warning("CaptureScreenshot: nothing is drawn in this run, so no {} is taken", what);
  }
  return capture;
}

void CaptureScreenshot::Awake() {
  if (!RegisterInstance()) return;
  if (engine::FrameCapture* capture = engine::Locator<engine::FrameCapture>::Get()) {
    int w = 0, h = 0;
    capture->FrameSize(w, h);
    ScaleIcon(w);
  }
}

void CaptureScreenshot::ScaleIcon(int screenWidth) {
  // Recorded even when no logo is found below, so a missing texture is looked for once per width
  // and not on each screenshot.
  scaledForWidth = screenWidth;
  const double scale = referenceWidth > 0 ? static_cast<double>(screenWidth) / referenceWidth : 1.0;
  scaledPaddingY = static_cast<int>(scale * paddingY);
  // Emptied first, so an early return leaves a logo of size zero and StampLogo's loops do nothing.
  iconPixels.clear();
  iconWidth = iconHeight = 0;
  engine::FrameCapture* capture = engine::Locator<engine::FrameCapture>::Get();
  const engine::Image* logo = capture ? capture->FindTexture(iconTexture) : nullptr;
  if (!logo || logo->Empty()) {
    if (capture) engine::Log::Warning("CaptureScreenshot: no logo texture '{}'; screenshots go unstamped", iconTexture);
    return;
  }
  // The texture at its design size, then to the screen.
  const double design = iconDesignWidth > 0 ? static_cast<double>(iconDesignWidth) / logo->Width() : 1.0;
  const engine::Image scaled = engine::ScaleImage(*logo, static_cast<int>(scale * design * logo->Width()),
                                                  static_cast<int>(scale * design * logo->Height()));
  iconWidth = scaled.Width();
  iconHeight = scaled.Height();
  iconPixels.resize(static_cast<size_t>(iconWidth) * iconHeight);
  for (int x = 0; x < iconWidth; ++x)
    for (int y = 0; y < iconHeight; ++y) iconPixels[static_cast<size_t>(x) * iconHeight + y] = scaled.At(x, iconHeight - 1 - y);
}

void CaptureScreenshot::StampLogo(engine::Image& shot) const {
  const int w = shot.Width(), h = shot.Height();
  // Negative when the logo is wider than the picture; the column test below then cuts off both
  // sides.
  const int iconGap = (w - iconWidth) / 2;
  for (int x = 0; x < iconWidth; ++x) {
    const int tx = x + iconGap;
    if (tx < 0 || tx >= w) continue;
    const engine::Pixel* column = iconPixels.data() + static_cast<size_t>(x) * iconHeight;
    for (int y = 0; y < iconHeight; ++y) {
      const int fromBottom = y + scaledPaddingY;
      if (fromBottom < 0 || fromBottom >= h) continue;
      const engine::Pixel icon = column[y];
      if (icon.a == 0) continue;
      engine::Pixel& p = shot.Data()[static_cast<size_t>(h - 1 - fromBottom) * w + tx];
      // The blend from p to the logo by its alpha, rounded, in integers.
      const int a = icon.a;
      // From 100 to 200 at alpha 128: (12700 + 25600 + 127) / 255 = 150. Alpha 255 gives exactly
      // the logo's value.
      const auto mix = [a](int from, int to) { return static_cast<uint8_t>((from * (255 - a) + to * a + 127) / 255); };
      p.r = mix(p.r, icon.r);
      p.g = mix(p.g, icon.g);
      p.b = mix(p.b, icon.b);
    }
  }
}

void CaptureScreenshot::TakeScreenshotWithLogo() { StartRoutine(TakeScreenshotWithLogoRoutine()); }

engine::Routine CaptureScreenshot::TakeScreenshotWithLogoRoutine() {
  screenshotWithLogoTexture.reset();
  co_await engine::EndOfFrame{};
  engine::FrameCapture* capture = Capture("screenshot");
  if (!capture) co_return;
  int w = 0, h = 0;
  capture->FrameSize(w, h);
  if (w != scaledForWidth) ScaleIcon(w);  // the window was resized since
  auto shot = std::make_shared<engine::Image>();
  if (!capture->ReadFrame(ScreenshotCrop(w, h), *shot)) {
    engine::Log::Warning("CaptureScreenshot: the frame could not be read back");
    co_return;
  }
  for (int i = 0, n = shot->Width() * shot->Height(); i < n; ++i) shot->Data()[i].a = 255;  // an RGB picture
  StampLogo(*shot);
  // Published before the move below, which empties shot.
  capture->PublishTexture(kScreenshotTexture, *shot);
  screenshotWithLogoTexture = std::move(shot);
}

void CaptureScreenshot::TakeSkinShoot(int skinIndex, std::function<void()> onComplete) {
  StartRoutine(SkinShotRoutine(skinIndex, std::move(onComplete)));
}

engine::Routine CaptureScreenshot::SkinShotRoutine(int skinIndex, std::function<void()> onComplete) {
  skinShotTexture.reset();
  skinShotName.clear();
  co_await engine::EndOfFrame{};
  engine::FrameCapture* capture = Capture("skin shot");
  SkinStoreManager* store = SkinStoreManager::Instance();
  if (capture && store && skinIndex >= 0 && skinIndex < static_cast<int>(store->skinObjects.size())) {
    const SkinObject& skin = store->skinObjects[static_cast<size_t>(skinIndex)];
    // The stage: a stretch of tail running into the head, on transparent.
    engine::DrawList stage;
    const float w = kSkinShotWidth, h = kSkinShotHeight;
    // In 512x256 the tail is about 92 high and spans x 41 to 317. The head is about 179 square and
    // starts at x 292, so the two overlap by some 26 pixels and leave no gap.
    const float tail = h * 0.36f, head = h * 0.7f;
    const engine::Vec2 tailQuad[4] = {{w * 0.08f, (h - tail) / 2}, {w * 0.62f, (h - tail) / 2},
                                      {w * 0.62f, (h + tail) / 2}, {w * 0.08f, (h + tail) / 2}};
    const engine::Vec2 headQuad[4] = {{w * 0.92f - head, (h - head) / 2}, {w * 0.92f, (h - head) / 2},
                                      {w * 0.92f, (h + head) / 2}, {w * 0.92f - head, (h + head) / 2}};
    const auto& sprites = skin.skinSprites;
    if (!sprites.tailSprite.Empty()) stage.AddQuad(sprites.tailSprite.texture, tailQuad, sprites.tailSprite.uv, {});
    if (!sprites.headSprite.Empty()) stage.AddQuad(sprites.headSprite.texture, headQuad, sprites.headSprite.uv, {});
    auto shot = std::make_shared<engine::Image>();
    if (capture->RenderToImage(stage, kSkinShotWidth, kSkinShotHeight, *shot)) {
      capture->PublishTexture(kSkinShotTexture, *shot);
      skinShotTexture = std::move(shot);
      // Set and cleared together with the texture, so the name belongs to the picture held.
      skinShotName = skin.name;
    }
  }
  // Runs whether or not a picture was made, so the callback has to look at SkinShotTexture itself.
  if (onComplete) onComplete();
}

}  // namespace vorple
