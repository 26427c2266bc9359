// Start-up cost of the skin catalogue's art: every skin's head, tail and
// drop, the lock badges and platform buttons, against the rest of the
// generated art.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Art.h"
#include "engine/core/Log.h"
#include "engine/render/TextureStore.h"
#include "progression/SkinCatalogue.h"

namespace {

void SkinCatalogueArt(benchmark::State& state) {
  const auto catalogue = vorple::LoadSkinCatalogueFile(VORPLE_SOURCE_DIR "/assets/scene/skins.json");
  if (!catalogue.settings) {
    engine::Log::Error("{}", catalogue.error);
    std::abort();
  }
  for (auto _ : state) {
    engine::TextureStore store;
    vorple::app::ArtOverrides none;
    vorple::app::AddSkinCatalogueArt(store, catalogue.settings->looks, none);
    benchmark::DoNotOptimize(store);
  }
}
BENCHMARK(SkinCatalogueArt)->Unit(benchmark::kMillisecond);

void AllGeneratedArt(benchmark::State& state) {
  const auto catalogue = vorple::LoadSkinCatalogueFile(VORPLE_SOURCE_DIR "/assets/scene/skins.json");
  for (auto _ : state) {
    engine::TextureStore store;
    vorple::app::AddGeneratedArt(store, {}, &catalogue.settings->looks);
    benchmark::DoNotOptimize(store);
  }
}
BENCHMARK(AllGeneratedArt)->Unit(benchmark::kMillisecond);

}  // namespace
