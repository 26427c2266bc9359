/*
 * Keeps one list of enabled scopes for all scenes, numbered afresh on each enable, from which Top
 * picks by scene, modality and number.
 */
#include "engine/ui/FocusScope.h"

#include <algorithm>

namespace engine::ui {

namespace {
std::vector<FocusScope*>& Registry() {
  static std::vector<FocusScope*> scopes;
  return scopes;
}
// Starts at 1, leaving 0 for a scope never shown.
uint64_t nextShownOrder = 1;

void Unregister(FocusScope* s) {
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), s), r.end());
}
}  // namespace

void FocusScope::OnEnable() {
  // Removing first keeps a scope from being listed twice.
  Unregister(this);
  shownOrder_ = nextShownOrder++;
  Registry().push_back(this);
}

void FocusScope::OnDisable() { Unregister(this); }

FocusScope::~FocusScope() { Unregister(this); }

FocusScope* FocusScope::Top(const Scene& scene) {
  FocusScope* top = nullptr;
  for (FocusScope* s : Registry()) {
    if (&s->GetScene() != &scene || !s->IsActiveAndEnabled()) continue;
    if (!top || s->modal > top->modal || (s->modal == top->modal && s->shownOrder_ > top->shownOrder_)) top = s;
  }
  return top;
}

}  // namespace engine::ui
