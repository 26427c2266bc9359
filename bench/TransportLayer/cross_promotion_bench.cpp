// Idle frames of the cross-promotion client and the promotion button: the
// client waiting for the network (its request routine parked on a wait) and
// the button shown and pulsing. Both should cost no heap allocation a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocCounter.h"
#include "TransportLayer/CrossPromotion/Production/CrossPromotionManager.h"
#include "TransportLayer/TransportLayer.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "engine/services/Application.h"
#include "engine/services/Http.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "screens/CrossPromotionButton.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

void BM_CrossPromotionIdleFrame(benchmark::State& state) {
  engine::Http http;
  engine::Application app;  // not reachable: the request waits for the network
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Http> h(&http);
  engine::ScopedService<engine::Application> a(&app);
  engine::ScopedService<engine::Prefs> p(&prefs);
  engine::TextureStore store;
  engine::ScopedService<engine::TextureStore> s(&store);
  tl::Production::CrossPromotionManager client([](std::string_view) { return true; });
  tl::TransportLayer::CrossPromotionManager = &client;
  {
    engine::Scene scene(1);
    auto& runner = scene.CreateObject("runner").AddComponent<tl::RoutineRunner>();
    tl::CrossPromotionConfig config{"k0k1k2k3k4k5k6k7k8k9kakbkckdkekf", "Zp3mKq8RtW2yLc6NvB1xHd5JfG9sTa4E", 1,
                                    "http://127.0.0.1:9"};
    client.Initialize(&runner, config);
    engine::ui::Canvas& canvas = engine::ui::CreateCanvas(scene, "Canvas");
    auto& panel = engine::ui::CreateRect(scene, "Menu", &canvas.Object(), engine::ui::RectLayout::Fill());
    vorple::CrossPromotionButton& button = vorple::CreateCrossPromotionButton(scene, &panel.Object());
    scene.Step(1.0f / 60.0f);
    client.RequestAd(1);
    button.CrossPromotionHandler_OnCrossPromotionSuccess(std::make_shared<const engine::Image>(64, 64));
    for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60.0f);  // warm: past the slide, into the pulse
    bench::AllocScope allocations;
    for (auto _ : state) {
      http.Poll();
      scene.Step(1.0f / 60.0f);
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
  }
  tl::TransportLayer::CrossPromotionManager = nullptr;
}
BENCHMARK(BM_CrossPromotionIdleFrame);

}  // namespace
