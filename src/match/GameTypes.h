#pragma once
// Small shared types of a match: physics layers and tags, grid headings and
// their vectors, collision kinds, the controller layout and the difficulty row.
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace vorple {

// A physics layer of the game: its name doubles as text form and, for heads
// and tails, as the collider tag.
class GameLayers {
 public:
  constexpr GameLayers(std::string_view name, int value) : name_(name), value_(value) {}
  constexpr int Value() const { return value_; }
  constexpr std::string_view Name() const { return name_; }
  constexpr uint32_t Mask() const { return 1u << value_; }
  std::string_view ToString() const { return name_; }

  static const GameLayers Tail, Area, HitBox, Character, Collectible, InnerWall, OuterWall, CameraEdge;

 private:
  std::string_view name_;
  int value_;
};

inline constexpr GameLayers GameLayers::Tail{"Tail", 8};
inline constexpr GameLayers GameLayers::Area{"Area", 9};
inline constexpr GameLayers GameLayers::HitBox{"HitBox", 10};
inline constexpr GameLayers GameLayers::Character{"Character", 11};
inline constexpr GameLayers GameLayers::Collectible{"Collectible", 12};
inline constexpr GameLayers GameLayers::InnerWall{"InnerWall", 13};
inline constexpr GameLayers GameLayers::OuterWall{"OuterWall", 14};
inline constexpr GameLayers GameLayers::CameraEdge{"CameraEdge", 15};

// Heads and tails together: what spawn clearing, culling and visibility ask for.
inline constexpr uint32_t kHeadAndTailMask = (1u << 11) | (1u << 8);  // 2304
inline constexpr uint32_t kCollectibleMask = 1u << 12;                // 4096

// Collider tags of snake heads and tails.
namespace Tags {
inline constexpr engine::Tag Character = 1;
inline constexpr engine::Tag Tail = 2;
}  // namespace Tags

// A snake's heading; None only before the first heading and never queued.
enum class UnitDirection : int { Up = 0, Right = 1, Down = 2, Left = 3, None = 4 };

// Move vectors by name (not normalised; snakes use the four straight ones).
namespace CardinalDirection {
inline constexpr engine::Vec2 Up{0, 1};
inline constexpr engine::Vec2 Down{0, -1};
inline constexpr engine::Vec2 Right{1, 0};
inline constexpr engine::Vec2 Left{-1, 0};
inline constexpr engine::Vec2 UpRight{1, 1};
inline constexpr engine::Vec2 UpLeft{-1, 1};
inline constexpr engine::Vec2 DownRight{1, -1};
inline constexpr engine::Vec2 DownLeft{-1, -1};
}  // namespace CardinalDirection

// The move vector of a heading; zero for None.
constexpr engine::Vec2 DirectionVector(UnitDirection d) {
  switch (d) {
    case UnitDirection::Up: return CardinalDirection::Up;
    case UnitDirection::Right: return CardinalDirection::Right;
    case UnitDirection::Down: return CardinalDirection::Down;
    case UnitDirection::Left: return CardinalDirection::Left;
    default: return {};
  }
}

// The heading straight back; None for None.
constexpr UnitDirection Reverse(UnitDirection d) {
  switch (d) {
    case UnitDirection::Up: return UnitDirection::Down;
    case UnitDirection::Down: return UnitDirection::Up;
    case UnitDirection::Left: return UnitDirection::Right;
    case UnitDirection::Right: return UnitDirection::Left;
    default: return UnitDirection::None;
  }
}

// The heading a quarter turn clockwise (right) or counter-clockwise (left)
// of d; None for None.
constexpr UnitDirection TurnRight(UnitDirection d) {
  return d == UnitDirection::None ? d : static_cast<UnitDirection>((static_cast<int>(d) + 1) % 4);
}
constexpr UnitDirection TurnLeft(UnitDirection d) {
  return d == UnitDirection::None ? d : static_cast<UnitDirection>((static_cast<int>(d) + 3) % 4);
}

std::string_view ToString(UnitDirection d);

// How a contact kills: head met head (a smash) or head met a tail (a crash).
enum class CharacterCollisionPoint : int { Head = 0, Tail = 1 };

// The player's on-screen control layout.
enum class ControllerType : int { Right = 0, Dynamic = 1, Left = 2 };

// One difficulty step: applies while the player's best tail length is below
// BestScore; the two intervals (seconds, 0 = off) size the culling and
// evade phases at the start of a match.
struct BestScoreDifficulty {
  int32_t BestScore = 0;
  int32_t KillInterval = 0;
  int32_t EvadeInterval = 0;
};

// Thresholds of the rate prompt.
struct RatePopupValues {
  int afterSession = 0;
  float minGameTime = 0.0f;
};

}  // namespace vorple
