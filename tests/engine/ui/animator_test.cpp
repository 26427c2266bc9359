/*
 * Checks the animator's clock and poses, then the frame timing of the video player, by stepping a
 * scene with fixed time steps. Tween callbacks write into plain variables, so a pose can be read
 * as a number. The animator tests start from Fixture, choose a state with Play, advance with Run,
 * and compare normalised time (1 is the clip's full length) with the value produced.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/VideoPlayer.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A 1-second clip moving a value from 0 to 100; "PlayDirection" drives its speed.
struct Fixture {
  Scene scene;
  Animator* anim = nullptr;
  // -1 lies outside the clip's 0 to 100, so it shows that no pose has been applied yet.
  float value = -1.0f;
  Fixture() {
    anim = &scene.CreateObject("panel").AddComponent<Animator>();
    AnimationClip clip(1.0f);
    // The callback holds `this`, so a Fixture must stay where it was built and not be copied or
    // moved.
    clip.Tween([this](float v) { value = v; }, 0.0f, 100.0f);
    anim->AddState("Play", std::move(clip)).speedParameter = "PlayDirection";
    scene.Step(0.0f);
  }
  // The small margin absorbs rounding in the summed steps; without it, a sum falling just short of
  // `seconds` would add a whole extra step.
  void Run(float seconds, float dt = 0.1f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) scene.Step(dt);
  }
};

}  // namespace

TEST(Animator, NormalisedTimeRunsForwardsAndBackwards) {
  Fixture f;
  f.anim->SetFloat("PlayDirection", 1.0f);
  f.anim->Play("Play", -1, 0.0f);
  EXPECT_EQ(f.value, 0.0f) << "the pose is set at once";
  f.Run(0.5f);
  EXPECT_NEAR(f.anim->GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  EXPECT_NEAR(f.value, 50.0f, 1e-3f);
  // 0.5 s and 1 s add up to a normalised time of 1.5, while the pose stops at 100.
  f.Run(1.0f);
  EXPECT_GT(f.anim->GetCurrentStateInfo(0).normalizedTime, 1.0f) << "time is not clamped";
  EXPECT_EQ(f.value, 100.0f) << "the pose is held at the end";

  f.anim->SetFloat("PlayDirection", -1.0f);
  f.anim->Play("Play", 0, 1.0f);  // the same clip backwards from its end
  EXPECT_EQ(f.value, 100.0f);
  f.Run(0.3f);
  EXPECT_NEAR(f.anim->GetCurrentStateInfo(0).normalizedTime, 0.7f, 1e-4f);
  EXPECT_NEAR(f.value, 70.0f, 1e-3f);
  f.Run(1.0f);
  EXPECT_EQ(f.value, 0.0f) << "held at the start";
}

TEST(Animator, PlayWithoutATimeContinuesTheSameStateAndScrubsWithSpeedZero) {
  Fixture f;
  AnimationClip scrub(1.0f);
  float pos = -1;
  scrub.Tween([&](float v) { pos = v; }, 0.0f, 10.0f);
  f.anim->AddState("ModeSelection", std::move(scrub)).speed = 0.0f;
  f.anim->Play("Play", 0, 0.0f);
  f.Run(0.4f);
  // Play is already the current state and no time is given, so it carries on from 0.4 instead of
  // restarting.
  f.anim->Play("Play");
  EXPECT_NEAR(f.anim->GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-4f);
  f.anim->Play("ModeSelection", 0, 0.25f);
  f.Run(1.0f);
  EXPECT_NEAR(pos, 2.5f, 1e-4f) << "a speed-0 state stays where it was put";

  // Keeps the complaint about the unknown state out of the test output; its text is not checked.
  testing::internal::CaptureStderr();
  f.anim->Play("Missing");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.anim->GetCurrentStateInfo(0).name, "ModeSelection") << "an unknown state changes nothing";
}

TEST(Animator, LayersRunIndependentlyAndStatesCanChain) {
  Fixture f;
  float glow = -1, idle = -1;
  const int fx = f.anim->AddLayer("fx");
  AnimationClip pulse(0.5f, true);
  pulse.Tween([&](float v) { glow = v; }, 0.0f, 1.0f);
  f.anim->AddState("Pulse", std::move(pulse), fx);
  AnimationClip show(0.2f), rest(1.0f, true);
  show.Tween([&](float v) { idle = v; }, 0.0f, 1.0f);
  rest.Tween([&](float v) { idle = 1.0f + v; }, 0.0f, 1.0f);
  f.anim->AddState("Show", std::move(show)).next = "Idle";
  f.anim->AddState("Idle", std::move(rest));

  f.anim->Play("Pulse");  // found on its layer
  f.anim->Play("Show", 0, 0.0f);
  // Show lasts 0.2 s, so 0.1 s of the run is left for Idle, whose tween gives 1 + 0.1. Pulse lasts
  // 0.5 s, so it reaches 0.3 / 0.5 = 0.6 on its own layer.
  f.Run(0.3f);
  EXPECT_EQ(f.anim->GetCurrentStateInfo(0).name, "Idle");
  EXPECT_NEAR(idle, 1.1f, 1e-3f) << "the overshoot carries into the next state";
  EXPECT_NEAR(f.anim->GetCurrentStateInfo(fx).normalizedTime, 0.6f, 1e-4f);
  EXPECT_NEAR(glow, 0.6f, 1e-3f) << "a looping clip wraps";
}

TEST(VideoPlayer, FramesFollowRealTimeAndRewind) {
  Scene scene;
  auto& o = scene.CreateObject("video");
  auto& image = o.AddComponent<RawImage>();
  VideoClip clip{{"f0", "f1", "f2", "f3"}, 10.0f};
  auto& player = o.AddComponent<VideoPlayer>();
  player.clip = &clip;
  player.target = &image;
  player.isLooping = false;
  scene.Step(0.0f);
  EXPECT_EQ(image.texture, "f0");
  scene.GetTime().SetTimeScale(0.0f);  // the game is paused; the tutorial still plays
  // 0.25 s at 10 frames a second is 2.5, which shows frame 2. The further second would reach frame
  // 12, past the last index of 3.
  scene.Step(0.25f);
  EXPECT_EQ(player.Frame(), 2);
  EXPECT_EQ(image.texture, "f2");
  scene.Step(1.0f);
  EXPECT_EQ(player.Frame(), 3) << "holds the last frame";
  EXPECT_FALSE(player.IsPlaying());
  // The texture changes without another scene step.
  player.SetFrame(0);
  EXPECT_EQ(image.texture, "f0");
}
