#pragma once
// Context steering: how an agent turns "what it perceives" into one direction.
//
// Instead of each behaviour proposing a vector and the vectors being summed
// (where two pulls can cancel out, or a pull toward food can be averaged
// straight into a wall), every behaviour writes into two shared maps over a
// ring of direction slots around the agent:
//   - the interest map: how much the agent would like to go that way
//     (food, a target to return to, the way away from a pursuer);
//   - the danger map: how bad going that way would be (enemy tails, heads).
// Each perceived thing paints a lobe centred on its direction, strongest on
// the slot that points straight at it and fading to zero at the lobe's edge.
// Interest from several things adds up (a cluster of pellets beats a lone
// one); danger keeps the worst value per slot.
//
// The decision reads the maps rather than the behaviours: every slot whose
// danger is above the allowed level is masked out, and the unmasked slot with
// the most interest wins. The allowed level is a fixed threshold, raised to
// the lowest danger on the ring when no slot is under it, so a surrounded
// agent still takes the least bad way. The winning slot is then refined
// between its neighbours (a parabola through the three interest values), so
// the decided heading is not limited to the slot spacing.
//
// An agent that can only take the four cardinal headings loses that
// refinement: a heading refined to 40 degrees snaps to East, which may be the
// very slot danger masked. The four-way decision instead scores the cardinals
// themselves: each takes the best interest within 45 degrees either side and
// the danger of its own slot, and the same masking picks among the four.
//
// Everything lives in fixed arrays: painting and deciding allocate nothing.
#include <array>

#include "engine/core/Math.h"

namespace packages {

enum class SteeringMode {
  Interpolated,  // any heading: best slot refined between its neighbours
  FourWay,       // East, North, West or South only
};

class ContextMap {
 public:
  static constexpr int kMaxSlots = 32;
  static constexpr int kMinSlots = 8;

  // slots is rounded up to a multiple of 8 (so the cardinals and diagonals are
  // slots, and the painting loops run in blocks of 8) within
  // [kMinSlots, kMaxSlots]. Slot 0 points East (+x); slots go counter-clockwise.
  explicit ContextMap(int slots = 16);

  void SetSlotCount(int slots);
  int SlotCount() const { return slots_; }
  engine::Vec2 SlotDirection(int slot) const { return directions_[slot]; }

  // Empties both maps; called before every evaluation.
  void Clear();

  // Paints a lobe toward the unit vector dir: slot value strength at the
  // centre, falling linearly in the cosine to zero at spreadDegrees off it
  // (spreadDegrees in (0, 180]; 90 is the plain cosine lobe).
  void AddInterest(engine::Vec2 dir, float strength, float spreadDegrees);
  void AddDanger(engine::Vec2 dir, float strength, float spreadDegrees);

  float Interest(int slot) const { return interest_[slot]; }
  float Danger(int slot) const { return danger_[slot]; }
  // True when no slot of either map holds anything: nothing was perceived.
  bool Empty() const;

  // The decided direction: a unit vector, or zero when both maps are empty.
  // dangerThreshold is the danger a slot may carry and stay open. preferred
  // (unit or zero) breaks ties and is the way out when no open slot has any
  // interest: the open slot closest to it wins.
  engine::Vec2 Decide(SteeringMode mode, float dangerThreshold, engine::Vec2 preferred) const;

 private:
  engine::Vec2 DecideInterpolated(float dangerThreshold, engine::Vec2 preferred) const;
  engine::Vec2 DecideFourWay(float dangerThreshold, engine::Vec2 preferred) const;

  // The lobe edge of the last spread asked for: behaviours paint many lobes
  // of the same spread, and a cosine per lobe would be most of the cost.
  struct Edge {
    float degrees = -1.0f, cosine = 0.0f, inverseWidth = 0.0f;
  };
  const Edge& EdgeFor(float spreadDegrees, Edge& cache) const;

  int slots_ = 0;
  std::array<engine::Vec2, kMaxSlots> directions_{};
  // The same directions by component, for loops the compiler can vectorise.
  alignas(32) std::array<float, kMaxSlots> slotX_{};
  alignas(32) std::array<float, kMaxSlots> slotY_{};
  mutable Edge interestEdge_, dangerEdge_;
  alignas(32) std::array<float, kMaxSlots> interest_{};
  alignas(32) std::array<float, kMaxSlots> danger_{};
};

}  // namespace packages
