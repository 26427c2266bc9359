/*
 * Keeps a playback time and a frame index in step, deriving the index from the time while playing
 * and the time from the index when seeking, then writes that frame's texture name to the target.
 */
#include "engine/ui/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"

namespace engine::ui {

void VideoPlayer::SetFrame(long frame) {
  const long count = FrameCount();
  frame_ = count > 0 ? std::clamp(frame, 0L, count - 1) : 0;
  time_ = clip && clip->frameRate > 0.0f ? static_cast<double>(frame_) / clip->frameRate : 0.0;
  Show();
}

void VideoPlayer::Awake() {
  if (playOnAwake) Play();
  Show();
}

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::Update() { Advance(GetTime().UnscaledDeltaTime()); }

void VideoPlayer::Advance(double dt) {
  if (!playing_ || !clip || clip->FrameCount() == 0 || clip->frameRate <= 0.0f) return;
  time_ += dt * playbackSpeed;
  const double length = clip->Length();
  if (time_ >= length) {
    if (isLooping) {
      time_ = std::fmod(time_, length);
    } else {
      time_ = length;
      playing_ = false;
    }
  }
  // The minimum matters at the end of a clip that doesn't loop: 24 frames at 12 per second stop at
  // time 2, which gives index 24, one past the last.
  frame_ = std::min(clip->FrameCount() - 1, static_cast<long>(time_ * clip->frameRate));
  Show();
}

void VideoPlayer::Show() {
  if (!target || !clip || clip->FrameCount() == 0) return;
  const std::string& name = clip->frames[static_cast<size_t>(std::clamp(frame_, 0L, clip->FrameCount() - 1))];
  if (target->texture != name) target->texture = name;
}

}  // namespace engine::ui
