/*
 * Moves one shared alpha toward hidden or shown and writes it to the groups. The pointer check
 * runs after the steering check, so a press in the same frame wins.
 */
#include "match/DpadFader.h"

#include <algorithm>

#include "engine/core/Locator.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "match/DesktopControls.h"

namespace vorple {

void DpadFader::Update() {
  const engine::Input* in = input ? input : engine::Locator<engine::Input>::Get();
  if (controls && controls->SteeredThisFrame()) hidden_ = true;
  if (in)
    for (const engine::PointerEvent& e : in->PointerEvents())
      if (e.kind == engine::PointerEventKind::Down) hidden_ = false;
  const float target = hidden_ ? 0.0f : 1.0f;
  // A fadeSeconds of zero or less steps the whole range at once.
  const float step = fadeSeconds > 0.0f ? GetTime().UnscaledDeltaTime() / fadeSeconds : 1.0f;
  alpha_ = alpha_ < target ? std::min(target, alpha_ + step) : std::max(target, alpha_ - step);
  for (engine::ui::CanvasGroup* g : groups)
    if (g) g->alpha = alpha_;
}

}  // namespace vorple
