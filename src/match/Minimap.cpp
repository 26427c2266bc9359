/*
 * Polls the toggle button, then rebuilds the map from the GameManager each frame while the panel
 * is active. One world-to-map scale, taken from the danger edge, places the bands and the dots
 * alike, so they stay aligned. No layout is kept between frames, so a reopened map is current at
 * once.
 */
#include "match/Minimap.h"

#include <algorithm>

#include "arena/AICharacter.h"
#include "engine/core/Locator.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/GameManager.h"

namespace vorple {

namespace {

// Hides a dot by alpha alone; its object stays active and its red, green and blue are kept.
void Place(engine::ui::Image* dot, engine::Vec2 at, float size, float alpha) {
  if (!dot) return;
  engine::ui::RectTransform* rt = dot->GetRectTransform();
  if (!rt) return;
  rt->anchoredPosition = at;
  rt->sizeDelta = {size, size};
  dot->color.a = alpha;
}

void Square(engine::ui::Image* image, float side) {
  if (engine::ui::RectTransform* rt = image ? image->GetRectTransform() : nullptr) rt->sizeDelta = {side, side};
}

}  // namespace

bool Minimap::Shown() const { return panel && panel->ActiveSelf(); }

void Minimap::Toggle() {
  if (panel) panel->SetActive(!panel->ActiveSelf());
}

void Minimap::Update() {
  const engine::Input* in = input ? input : engine::Locator<engine::Input>::Get();
  if (in && (in->GetKeyDown(engine::Key::M) || in->GetGamepadButtonDown(engine::GamepadButton::Y))) Toggle();
  if (Shown()) Layout();
}

void Minimap::Layout() {
  const GameManager* gm = GameManager::Instance();
  engine::ui::RectTransform* mapRect = map ? map->GetRectTransform() : nullptr;
  // A danger edge of zero would divide by zero below, and a negative one would give clamp a
  // reversed range.
  if (!gm || !mapRect || gm->DangerEdge() <= 0.0f) return;
  const float side = mapRect->sizeDelta.x;
  // A map 180 wide with a danger edge of 120 gives 0.75, so a snake at 120 lands 90 out.
  const float scale = side * 0.5f / gm->DangerEdge();
  Square(warningBand, 2.0f * gm->WarninigEdge() * scale);
  Square(safeSquare, 2.0f * gm->AreaEdge() * scale);
  auto toMap = [&](engine::Vec2 p) {
    const float e = gm->DangerEdge();
    return engine::Vec2{std::clamp(p.x, -e, e), std::clamp(p.y, -e, e)} * scale;
  };

  // The five longest living snakes, longest first, without sorting the roster.
  std::array<const Character*, kSnakes> longest{};
  for (const AICharacter* s : gm->AICharacters()) {
    if (!s->Alive()) continue;
    const Character* c = s;
    // The longer snake takes the slot and the one it displaces moves on: 30, 50, 40 ends as 50,
    // 40, 30. Filling an empty slot leaves c null, hence the break.
    for (auto& slot : longest) {
      if (!slot || c->TailLength() > slot->TailLength()) std::swap(slot, c);
      if (!c) break;
    }
  }
  for (size_t i = 0; i < longest.size(); ++i) {
    const Character* c = longest[i];
    // Longer snakes get bigger dots: 7 units at the start, up to 16.
    const float size = c ? 7.0f + std::min(9.0f, static_cast<float>(c->TailLength()) / 40.0f) : 0.0f;
    Place(snakeDots[i], c ? toMap(c->Position()) : engine::Vec2{}, size, c ? 1.0f : 0.0f);
  }
  const Character* player = gm->Player();
  const bool alive = player && player->Alive();
  Place(playerDot, alive ? toMap(player->Position()) : engine::Vec2{}, 12.0f, alive ? 1.0f : 0.0f);
}

}  // namespace vorple
