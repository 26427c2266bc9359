/*
 * Keeps a process-wide list of describe and clear callbacks. Report asks each one for leftover
 * state and adds live scenes; ClearAll runs the clear callbacks but keeps the registrations for
 * later reports.
 */
#include "engine/core/LeftBehind.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Scene.h"

namespace engine {
namespace {

struct Watched {
  LeftBehind::Describe describe;
  LeftBehind::Clear clear;
};

std::vector<Watched>& Watches() {
  // Built on first use, so Watch also works when called from the constructor of a static object in
  // another source file.
  static std::vector<Watched> watches;
  return watches;
}

}  // namespace

void LeftBehind::Watch(Describe describe, Clear clear) { Watches().push_back({std::move(describe), std::move(clear)}); }

std::vector<std::string> LeftBehind::Report() {
  std::vector<std::string> lines;
  if (const size_t scenes = Scene::LiveCount()) {
    const std::string singletons = Scene::LiveSingletonNames();
    lines.push_back(fmt::format("{} scene(s) still alive{}", scenes,
                                singletons.empty() ? "" : " with singletons " + singletons));
  }
  for (const Watched& w : Watches())
    if (std::string line = w.describe(); !line.empty()) lines.push_back(std::move(line));
  return lines;
}

void LeftBehind::ClearAll() {
  for (const Watched& w : Watches())
    if (w.clear) w.clear();
}

}  // namespace engine
