#pragma once
// Plays a VideoClip into a RawImage: the current frame's texture is shown in
// `target`. Time runs with real time (a video keeps playing when the game's
// time scale is 0). `frame` can be read for a progress bar and set to seek
// (rewinding is frame = 0).
#include "engine/core/Component.h"
#include "engine/ui/VideoClip.h"

namespace engine::ui {

class RawImage;

class VideoPlayer : public Component {
 public:
  const VideoClip* clip = nullptr;
  RawImage* target = nullptr;
  bool isLooping = true;
  bool playOnAwake = true;
  float playbackSpeed = 1.0f;

  void Play() { playing_ = clip && clip->FrameCount() > 0; }
  void Pause() { playing_ = false; }
  void Stop() { playing_ = false; SetFrame(0); }
  bool IsPlaying() const { return playing_; }

  long Frame() const { return frame_; }
  void SetFrame(long frame);
  long FrameCount() const { return clip ? clip->FrameCount() : 0; }
  double Time() const { return time_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  // Advances by dt real seconds (Update does this each frame).
  void Advance(double dt);

 private:
  void Show();
  bool playing_ = false;
  long frame_ = 0;
  double time_ = 0.0;
};

}  // namespace engine::ui
