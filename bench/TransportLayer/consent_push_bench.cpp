// An idle frame of consent and push: the desktop mediation SDK's pump with
// its consent part waiting (no load due) and the consent dialog in the
// scene, hidden or up and waiting for an answer, beside the same frame
// without them. The consent and push adapters themselves do nothing per
// frame; they are built and started so that their subscriptions exist.
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "TransportLayer/Notifications/Production/GDPRManager.h"
#include "TransportLayer/Notifications/Production/NotificationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "packages/sdk/ConsentDialog.h"
#include "packages/sdk/DesktopMediationAdSdk.h"
#include "packages/sdk/DesktopPushSdk.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

// One frame as the app runs it; not inlined, so that callgrind can count it
// alone (bench/support/callgrind_per_call.sh ... MeasuredConsentFrame).
[[gnu::noinline]] void MeasuredConsentFrame(engine::Scene& scene, engine::Input& input,
                                            packages::sdk::MediationAdSdk* mediation) {
  if (mediation) mediation->Pump();
  input.BeginFrame();
  scene.Step(1.0f / 60.0f);
}

// range(0): 0 the frame alone, 1 with consent and push idle, 2 with the dialog up.
void ConsentAndPushIdleFrame(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  engine::CaptureSink quiet;  // the push stand-in's start line; nothing is logged per frame
  engine::Scene scene(1);
  engine::Input input;
  double now = 0;
  packages::sdk::DesktopMediationAdSdk mediation(nullptr, [&now] { return now; }, 1);
  packages::sdk::DesktopPushSdk push;
  tl::Production::GDPRManager gdpr(mediation);
  tl::Production::NotificationManager notifications(push);
  packages::sdk::ConsentDialog* dialog = nullptr;
  if (mode > 0) {
    auto& canvas = engine::ui::CreateCanvas(scene, "Ads");
    dialog = &canvas.Object().AddComponent<packages::sdk::ConsentDialog>();
    dialog->input = &input;
    mediation.consent.dialog = dialog;
    notifications.Initialize({"app", "1"});
  }
  auto frame = [&] {
    now += 1.0 / 60.0;
    MeasuredConsentFrame(scene, input, mode > 0 ? &mediation : nullptr);
  };
  if (mode == 2) {
    gdpr.ShowConsentDialog();
    for (int i = 0; i < 60 && !dialog->IsShowing(); ++i) frame();
  }
  for (int i = 0; i < 10; ++i) frame();
  if (mode == 2 && !dialog->IsShowing()) state.SkipWithError("the dialog did not come up");
  bench::AllocScope allocs;
  int64_t n = 0;
  for (auto _ : state) {
    frame();
    ++n;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(allocs.Count()) / static_cast<double>(n);
}
BENCHMARK(ConsentAndPushIdleFrame)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode")->Unit(benchmark::kNanosecond);

}  // namespace
