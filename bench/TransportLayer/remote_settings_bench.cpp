// Cost of the encrypted remote values: a value of about 200 bytes from text
// to applied parameters (Base64, AES, UTF-8 check, parse, record, copy), the
// same for the game config, the refusal of an oversized value, and the
// allocations of a frame with the scene's reader listening.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "TransportLayer/RemoteSettings/GeneralGameConfig.h"
#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "TransportLayer/RemoteSettings/RemoteRecord.h"
#include "TransportLayer/RemoteSettings/RemoteSettingsManager.h"
#include "TransportLayer/RemoteSettings/RemoteSettingsUtility.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/RemoteSettings.h"

namespace {

using namespace Quillmoor::TransportLayer;

// The benches encrypt their input with this and give the same string to the reader under test. The
// two uses must match, or the values no longer decode.
constexpr const char* kPassphrase = "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o";

// 139 bytes of text: 144 of ciphertext, 192 of Base64.
const std::string kAdText =
    R"({"adManager":{"interstitialRequestWaitIntervals":[1,15,30],"rewardedRequestWaitIntervals":[1,15,30],)"
    R"("unityAdsEnabledForAndroid":true}})";
// At 140 bytes this pads to the same 144 bytes of ciphertext as the ad text, so the two decode
// benches work on values of equal size.
const std::string kGameText =
    R"({"gameConfig":{"interstitialConfig":{"requestTime":5,"minShowTime":60,"minPlayTime":30,"showGaps":[2,1]},)"
    R"("rewardedConfig":{"showGaps":[0]}}})";

// Mutes the console for a scope. The destructor switches it on whatever its state was before, so
// an inner guard would end the silence of an outer one. Declared first in a bench, it is destroyed
// last and also covers the teardown of the other locals.
struct QuietLog {
  QuietLog() { engine::Log::SetConsoleEnabled(false); }
  ~QuietLog() { engine::Log::SetConsoleEnabled(true); }
};

void BM_RemoteAdSettings_DecodeAndApply(benchmark::State& state) {
  // Encrypted once, ahead of the loop, so the timing holds only the way back from value to
  // parameters.
  const std::string value = Quillmoor::Security::QuillmoorSecurity::EncryptStringAES(kAdText, kPassphrase).text;
  AdManagerParametersConfig parameters;
  RemoteSettingsManager manager(kPassphrase);
  // The manager is given a pointer to the parameters, which are declared before it and so outlive
  // it.
  manager.BindParameters(&parameters);
  for (auto _ : state) {
    manager.EncryptedString(value);
    benchmark::DoNotOptimize(parameters.unityAdsEnabled);
  }
  if (!parameters.unityAdsEnabled) state.SkipWithError("the value did not decode");
  state.counters["value_bytes"] = static_cast<double>(value.size());
}
BENCHMARK(BM_RemoteAdSettings_DecodeAndApply)->Unit(benchmark::kMicrosecond);

void BM_RemoteGameConfig_DecodeAndApply(benchmark::State& state) {
  const std::string value = Quillmoor::Security::QuillmoorSecurity::EncryptStringAES(kGameText, kPassphrase).text;
  GeneralGameConfig config(kPassphrase);
  bool applied = true;
  // One failed load leaves the flag false for good, however many succeed after it. Unlike a
  // short-circuiting &&, this form still runs the load after a failure, so each iteration does its
  // work.
  for (auto _ : state) applied &= config.LoadGameConfig(value);
  if (!applied) state.SkipWithError("the value did not decode");
  state.counters["value_bytes"] = static_cast<double>(value.size());
}
BENCHMARK(BM_RemoteGameConfig_DecodeAndApply)->Unit(benchmark::kMicrosecond);

void BM_RemoteAdSettings_RefuseOversized(benchmark::State& state) {
  QuietLog quiet;
  // One byte past the limit is the smallest oversized value. 'A' belongs to the Base64 alphabet,
  // so the characters themselves give no cause for refusal.
  const std::string value(kMaxRemoteValueBytes + 1, 'A');
  AdManagerParametersConfig parameters;
  RemoteSettingsManager manager(kPassphrase);
  manager.BindParameters(&parameters);
  for (auto _ : state) manager.EncryptedString(value);
}
BENCHMARK(BM_RemoteAdSettings_RefuseOversized)->Unit(benchmark::kMicrosecond);

void BM_RemoteSettingsUtility_IdleFrame(benchmark::State& state) {
  QuietLog quiet;
  engine::RemoteSettings service;
  service.SetValues(
      {{"GameConfigV1", Quillmoor::Security::QuillmoorSecurity::EncryptStringAES(kGameText, kPassphrase).text}});
  engine::ScopedService<engine::RemoteSettings> provided(&service);
  engine::Scene scene;
  // The config is replaced before the first step, so the frames below run with the passphrase that
  // encrypted the service's value.
  scene.CreateObject("RemoteSettingsUtility").AddComponent<RemoteSettingsUtility>()._generalConfig =
      GeneralGameConfig(kPassphrase);
  // The component's first frames are stepped here, outside the allocation count.
  for (int i = 0; i < 10; ++i) scene.Step(1.f / 60.f);
  bench::AllocScope allocations;
  for (auto _ : state) scene.Step(1.f / 60.f);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.Count()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RemoteSettingsUtility_IdleFrame);

}  // namespace
BENCHMARK_MAIN();
