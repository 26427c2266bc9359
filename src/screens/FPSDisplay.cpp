#include "screens/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/core/NumberFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace vorple {

void FPSDisplay::Update() {
  // Real frame time: the overlay measures the machine, not the game clock,
  // so a paused or slowed game still shows its true frame rate.
  deltaTime += (GetTime().UnscaledDeltaTime() - deltaTime) * 0.1f;
  if (!fpsText) return;
  const float ms = deltaTime * 1000.0f;
  // Before any time has passed there is no rate to show; 0 rather than infinity.
  const float fps = deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f;
  fpsText->text = fmt::format("{0} ms ({1} fps)", engine::FormatFixed(ms, 1), engine::FormatFixed(fps, 0));
}

}  // namespace vorple
