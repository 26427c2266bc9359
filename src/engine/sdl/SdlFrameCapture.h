#pragma once
// FrameCapture over an SDL renderer (a window's or the offscreen one): the
// frame is read back from the renderer after the scene's render phase, off
// screen pictures are drawn by a single-threaded software rasterizer over
// the same texture store, and published pictures join that store.
#include <memory>

#include "engine/render/FrameCapture.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/TextureStore.h"

namespace engine::sdl {

class SdlRenderer;

class SdlFrameCapture final : public FrameCapture {
 public:
  SdlFrameCapture(SdlRenderer& renderer, TextureStore& textures);
  ~SdlFrameCapture() override;

  void SetRenderer(SdlRenderer& renderer) { renderer_ = &renderer; }
  void FrameSize(int& width, int& height) const override;
  bool ReadFrame(PixelRect area, Image& out) override;
  bool RenderToImage(const DrawList& list, int width, int height, Image& out) override;
  const Image* FindTexture(std::string_view name) const override { return textures_.Find(name); }
  void PublishTexture(const std::string& name, const Image& image) override { textures_.Add(name, image); }

 private:
  SdlRenderer* renderer_;
  TextureStore& textures_;
  std::unique_ptr<SoftwareRasterizer> raster_;  // made on the first off-screen picture
};

}  // namespace engine::sdl
