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
// one); danger keeps the worst value per slot. A danger point's lobe is as
// wide as the headings that would actually run into it, given the agent's
// width: narrow far away, wide up close, so the agent may pass beside a tail.
// Danger is painted first, and interest in things the danger puts out of
// reach (behind a tail, or too close in front of one) is left out: otherwise
// such food keeps drawing the agent back to where the mask turns it away.
//
// The decision reads the maps rather than the behaviours: every slot whose
// danger is above the allowed level is masked out, and the unmasked slot with
// the most interest wins. The allowed level is a fixed threshold, raised to
// the lowest danger on the ring when no slot is under it, so a surrounded
// agent still takes the least bad way. A slot closed last time reopens only
// well below the threshold, and the way the agent already goes needs to be
// beaten by a margin, so it does not dither at the edge of a tail's reach or
// between two near-equal pulls. The winning slot is then refined between its
// neighbours (a parabola through the three interest values), so the decided
// heading is not limited to the slot spacing.
//
// An agent that can only take the four cardinal headings loses that
// refinement: a heading refined to 40 degrees snaps to East, which may be the
// very slot danger masked. The four-way decision instead scores the cardinals
// themselves: each takes the best interest within 45 degrees either side and
// the danger of its own slot, and the same masking picks among the four.
//
// Everything lives in fixed arrays: painting and deciding allocate nothing.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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
  static constexpr float kFar = 3.0e38f;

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
  // distance, when given, records how near the danger is (see Reachable).
  void AddDanger(engine::Vec2 dir, float strength, float spreadDegrees, float distance = kFar);

  // Danger from a point at distance along dir for an agent of the given half
  // width: full on the heading that runs into it, fading to zero on headings
  // that pass it at twice the half width. Far points close a narrow cone, near
  // ones a wide one (up to 90 degrees either side), so the agent may run
  // alongside a tail but not into it.
  void AddDangerAt(engine::Vec2 dir, float distance, float strength, float halfWidth);

  // The danger a slot may carry and stay open (see Decide).
  void SetDangerThreshold(float threshold) { dangerThreshold_ = threshold; }
  float DangerThreshold() const { return dangerThreshold_; }
  // A slot the last decision found closed reopens only below threshold times
  // this: without it an agent at the edge of a tail's reach flips between
  // going there and turning away at every evaluation.
  void SetReopenFactor(float factor) { reopenFactor_ = factor; }
  // How much more interest another way needs before the agent leaves the way
  // it already goes (0.3: 30% more).
  void SetCommitment(float commitment) { commitment_ = commitment; }
  // Danger of the given strength on every slot more than degrees off dir:
  // for a pull that must be obeyed, so sideways ways close as well.
  void AddDangerAway(engine::Vec2 dir, float degrees, float strength);

  // How far either side of a danger point things count as behind it
  // (Reachable). Danger points are often samples of a longer obstacle, such
  // as markers where a few sensing rays cross a tail; the shadow should
  // cover the gap between two samples (25 degrees suits rays 45 apart).
  void SetShadowSpread(float degrees) { shadowCosine_ = std::cos(std::clamp(degrees, 0.0f, 90.0f) * engine::kDeg2Rad); }
  // Forgets which slots the last decision closed.
  void ForgetClosed() { closed_ = 0; }

  // Whether something at distance along dir can be gone to straight on, from
  // the danger painted so far: false when the slot closest to dir is closed,
  // or lies in the shadow of a nearer danger point (the thing is behind a
  // tail). Interest paints after danger and skips what is out of reach:
  // food just past a tail otherwise draws the agent back each time the mask
  // turns it away, and it circles the food for good.
  // clearance: how far past the thing the way must be free of danger.
  bool Reachable(engine::Vec2 dir, float distance, float clearance = 0.0f) const;

  float Interest(int slot) const { return interest_[slot]; }
  float Danger(int slot) const { return danger_[slot]; }
  // True when no slot of either map holds anything: nothing was perceived.
  bool Empty() const;

  // The decided direction: a unit vector, or zero when both maps are empty.
  // A slot is closed when its danger is above the threshold (see also
  // SetReopenFactor), or above the lowest danger on the ring when every slot
  // is. Remembers the closed slots for the next decision. preferred (unit or
  // zero) is the way the agent goes: it earns the commitment, breaks ties,
  // and is the way out when no open slot has any interest (the open slot
  // closest to it wins).
  engine::Vec2 Decide(SteeringMode mode, engine::Vec2 preferred);

 private:
  engine::Vec2 DecideInterpolated(engine::Vec2 preferred);
  engine::Vec2 DecideFourWay(engine::Vec2 preferred);
  float LowestDanger() const;
  // Whether a slot's danger keeps it open, lowest being the floor below which
  // nothing closes (the least dangerous way always stays open).
  bool SlotOpen(int slot, float lowest) const;
  int NearestSlot(engine::Vec2 dir) const;

  // The lobe edge of the last spread asked for: behaviours paint many lobes
  // of the same spread, and a cosine per lobe would be most of the cost.
  struct Edge {
    float degrees = -1.0f, cosine = 0.0f, inverseWidth = 0.0f;
  };
  const Edge& EdgeFor(float spreadDegrees, Edge& cache) const;
  void PaintDanger(engine::Vec2 dir, float strength, float cosine, float inverseWidth, float distance);

  int slots_ = 0;
  float dangerThreshold_ = 0.5f;
  float reopenFactor_ = 0.75f;
  float commitment_ = 0.3f;
  uint32_t closed_ = 0;  // bit per slot, from the last decision
  float shadowCosine_ = 0.906f;  // cos 25 degrees
  mutable float lowestDanger_ = 0.0f;  // negative: not known since the last danger painted
  std::array<engine::Vec2, kMaxSlots> directions_{};
  // The same directions by component, for loops the compiler can vectorise.
  alignas(32) std::array<float, kMaxSlots> slotX_{};
  alignas(32) std::array<float, kMaxSlots> slotY_{};
  mutable Edge interestEdge_, dangerEdge_;
  alignas(32) std::array<float, kMaxSlots> interest_{};
  alignas(32) std::array<float, kMaxSlots> danger_{};
  alignas(32) std::array<float, kMaxSlots> dangerDistance_{};  // nearest danger shadowing each slot
};

}  // namespace packages
