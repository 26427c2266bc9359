#pragma once
// Pictures made from what is drawn: the frame just drawn read back, a draw
// list rendered off the screen, and a picture made drawable under a name.
// The window and the offscreen renderer provide one (through
// engine::Locator<FrameCapture>); a headless run draws nothing and provides
// none, so a caller must cope with its absence.
#include <string>

#include "engine/render/Image.h"

namespace engine {

class DrawList;

// Pixel rectangle, top-left origin.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

class FrameCapture {
 public:
  virtual ~FrameCapture() = default;
  // Pixel size of the drawn frame.
  virtual void FrameSize(int& width, int& height) const = 0;
  // Copies `area` of the frame last drawn into `out` (resized to the area).
  // False when the area is not inside the frame or the read failed.
  virtual bool ReadFrame(PixelRect area, Image& out) = 0;
  // Draws `list` onto a transparent width x height picture.
  virtual bool RenderToImage(const DrawList& list, int width, int height, Image& out) = 0;
  // A texture the renderer already holds (art, the logo), or null.
  virtual const Image* FindTexture(std::string_view name) const = 0;
  // Makes `image` drawable under `name`, replacing what was there.
  virtual void PublishTexture(const std::string& name, const Image& image) = 0;
};

}  // namespace engine
