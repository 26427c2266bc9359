// One frame driver for every mode: input, then the polls (once per frame),
// then the step, which draws before the end-of-frame routines, so a capture
// there reads the frame just drawn. Run headless, offscreen (screenshots)
// and in a window on SDL's dummy display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureStore.h"
#include "engine/sdl/GameWindow.h"
#include "engine/sdl/OffscreenRenderer.h"
#include "engine/sdl/SceneClient.h"
#include "engine/sdl/SceneDrawPhase.h"

using namespace engine;

namespace {

constexpr Color kShades[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
constexpr float kDelta = 1.0f / 60.0f;

// Paints the background a different shade each frame and, at each frame's
// end, reads back what was drawn.
class Painter : public Component {
 public:
  Camera* camera = nullptr;
  sdl::SdlRenderer* drawnInto = nullptr;  // null: headless, nothing to read
  std::vector<std::string>* order = nullptr;
  std::vector<int> painted, seen;

  void Start() override { StartRoutine(ReadEachFrameEnd()); }
  void Update() override {
    order->push_back("step");
    const int shade = static_cast<int>(GetTime().FrameCount() % 3);
    camera->backgroundColor = kShades[shade];
    painted.push_back(shade);
  }

 private:
  Routine ReadEachFrameEnd() {
    for (;;) {
      co_await EndOfFrame{};
      if (!drawnInto) continue;
      const Pixel p = drawnInto->ReadBack().At(0, 0);
      seen.push_back(p.r > 128 ? 0 : p.g > 128 ? 1 : 2);
    }
  }
};

struct Rig {
  Scene scene;
  Input input;
  FrameDriver driver{scene};
  Camera* camera = nullptr;
  Painter* painter = nullptr;
  std::vector<std::string> order;

  Rig() {
    SceneObject& o = scene.CreateObject("camera");
    camera = &o.AddComponent<Camera>();
    painter = &o.AddComponent<Painter>();
    painter->camera = camera;
    painter->order = &order;
    driver.SetInput([this] {
      input.BeginFrame();
      order.push_back("input");
    });
    driver.AddPoll([this] { order.push_back("poll"); });
    driver.SetPresent([this] { order.push_back("present"); });
  }
  // Every frame was input, one poll, the step and present, in that order.
  void ExpectFramesInOrder(int frames) const {
    std::vector<std::string> want;
    for (int i = 0; i < frames; ++i) want.insert(want.end(), {"input", "poll", "step", "present"});
    EXPECT_EQ(order, want);
  }
  // The frame read at each frame's end is the one painted in that frame.
  void ExpectEachFrameReadItsOwnDrawing() const {
    ASSERT_FALSE(painter->seen.empty());
    ASSERT_EQ(painter->seen.size(), painter->painted.size());
    EXPECT_EQ(painter->seen, painter->painted);
  }
};

}  // namespace

TEST(FrameDriver, HeadlessRunsInputPollStepPresentOncePerFrame) {
  Rig rig;
  EXPECT_EQ(rig.driver.Run(5, kDelta), 5);
  rig.ExpectFramesInOrder(5);
}

TEST(FrameDriver, OffscreenEndOfFrameReadsTheFrameJustDrawn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Rig rig;
  TextureStore textures;
  sdl::OffscreenRenderer off(64, 36, textures);
  ASSERT_TRUE(off.Ok());
  sdl::SceneDrawPhase drawing(*rig.camera, off.Renderer());
  rig.driver.SetDrawing(&drawing);
  rig.painter->drawnInto = &off.Renderer();
  rig.driver.Run(4, kDelta);
  rig.ExpectFramesInOrder(4);
  rig.ExpectEachFrameReadItsOwnDrawing();
  EXPECT_EQ(rig.camera->pixelWidth, 64) << "the camera takes the target's size";
}

namespace {
struct StopAfter : sdl::SceneClient {
  StopAfter(FrameDriver& d, sdl::SceneDrawPhase& p, Input& i, sdl::GameWindow& w) : SceneClient(d, p, i), window(w) {}
  void Frame(float dt, sdl::SdlRenderer& renderer) override {
    SceneClient::Frame(dt, renderer);
    if (++frames == 4) window.RequestQuit();
  }
  sdl::GameWindow& window;
  int frames = 0;
};
}  // namespace

TEST(FrameDriver, WindowEndOfFrameReadsTheFrameJustDrawn) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  TextureStore textures;
  sdl::GameWindow window(textures);
  sdl::WindowOptions options;
  options.width = 64;
  options.height = 36;
  options.vsync = false;
  options.frameCap = 0;
  std::string error;
  if (!window.Open(options, &error)) GTEST_SKIP() << "no window possible here: " << error;
  Rig rig;
  sdl::SceneDrawPhase drawing(*rig.camera, window.Renderer());
  rig.driver.SetDrawing(&drawing);
  rig.painter->drawnInto = &window.Renderer();
  StopAfter client(rig.driver, drawing, rig.input, window);
  window.Run(client, nullptr);
  rig.ExpectFramesInOrder(4);
  rig.ExpectEachFrameReadItsOwnDrawing();
}
