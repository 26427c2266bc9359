#pragma once
// A "video" made of still frames: the texture names of its frames in order
// and a frame rate. The frames are ordinary textures (generated art or PNGs).
#include <string>
#include <vector>

namespace engine::ui {

struct VideoClip {
  std::vector<std::string> frames;
  float frameRate = 12.0f;

  long FrameCount() const { return static_cast<long>(frames.size()); }
  double Length() const { return frameRate > 0.0f ? static_cast<double>(frames.size()) / frameRate : 0.0; }
};

}  // namespace engine::ui
