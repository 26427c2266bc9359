#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "screens/FPSDisplay.h"

TEST(FPSDisplay, SmoothsTheRealFrameTime) {
  engine::Scene scene;
  auto& o = scene.CreateObject("fps");
  auto& label = o.AddComponent<engine::ui::Text>();
  auto& fps = o.AddComponent<vorple::FPSDisplay>();
  fps.fpsText = &label;
  scene.Step(0.0f);
  EXPECT_EQ(label.text, "0.0 ms (0 fps)") << "no time yet: no infinite rate";

  scene.GetTime().SetTimeScale(0.0f);  // a paused game still shows its frame rate
  for (int i = 0; i < 400; ++i) scene.Step(1.0f / 60.0f);
  EXPECT_EQ(label.text, "16.7 ms (60 fps)");

  scene.Step(0.1f);  // one stall moves the average a tenth of the way
  EXPECT_NEAR(fps.deltaTime, 1.0f / 60.0f + (0.1f - 1.0f / 60.0f) * 0.1f, 1e-5f);
  EXPECT_EQ(label.text, "25.0 ms (40 fps)");
}
