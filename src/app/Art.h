#pragma once
// The game's generated art: snake heads with eyes, the head mask, tail
// textures, pellets, the arena backdrop tiles (safe, warning and danger
// bands), d-pad pictures, icons and the logo badge. Everything is drawn into
// images at start-up and registered by name in the texture store; a PNG of
// the same name in the art folder replaces the generated picture.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextureStore.h"
#include "engine/services/PictureBudget.h"

namespace vorple::app {

// A snake's colours: body, a second colour the tail fades to, and the eyes'.
struct SkinColors {
  engine::Color primary;
  engine::Color secondary;
  engine::Color eye = engine::Color::White();
};

namespace art {
// Texture names.
inline constexpr std::string_view kPlain = "white";  // a white square, tinted for flat shapes
inline constexpr std::string_view kHeadMask = "head_mask";
inline constexpr std::string_view kArenaSafe = "arena_safe";
inline constexpr std::string_view kArenaWarning = "arena_warning";
inline constexpr std::string_view kArenaDanger = "arena_danger";
inline constexpr std::string_view kGlow = "glow";           // soft white dot, tinted per use
inline constexpr std::string_view kDpadBase = "dpad_base";
inline constexpr std::string_view kDpadArrow = "dpad_arrow";  // points up
inline constexpr std::string_view kDpadKnob = "dpad_knob";
inline constexpr std::string_view kDpadPressed = "dpad_pressed";  // the pad pressed Up
inline constexpr std::string_view kLogo = "logo";
inline constexpr const char* kIcons[] = {"icon_play", "icon_pause", "icon_close", "icon_settings",
                                         "icon_trophy", "icon_share", "icon_star", "icon_video",
                                         "icon_sound", "icon_skins"};
inline constexpr int kPelletColors = 8;

std::string HeadName(int skin);
std::string TailName(int skin);
std::string PelletName(int colour);

// World sizes the art is drawn for: a head is this many tail widths across,
// and the backdrop tile is this many world units wide and high.
inline constexpr float kHeadPerTailWidth = 1.5f;
inline constexpr float kArenaTileWorld = 2.0f;
float ArenaTileAspect();  // tile height / width (hexagons do not tile a square)
}  // namespace art

// The built-in skin colours, used until a skin catalogue says otherwise.
const std::vector<SkinColors>& DefaultSkins();
// Pellet colours, index = colour number.
engine::Color PelletColor(int colour);

// Draws and registers one skin's head and tail.
void AddSkinArt(engine::TextureStore& store, int skin, const SkinColors& colors);
// Every generated picture; the skins are the default ones unless given.
// Pictures named in `artDir` as <name>.png replace the generated ones
// (checked and size-limited like any outside picture: a bad or oversized
// file is skipped with a warning naming it, and once the overrides together
// pass `budgetBytes` decoded, the rest are drawn, with one warning).
void AddGeneratedArt(engine::TextureStore& store, const std::string& artDir = {},
                     std::size_t budgetBytes = engine::kOutsidePicturesBudgetBytes);

}  // namespace vorple::app
