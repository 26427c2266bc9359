#pragma once
// The names of the game's pictures, and the world sizes they are drawn for.
// The scene assembly and the screens name pictures from here; the program
// draws (or loads) a picture under each name at start-up.
#include <string>
#include <string_view>

namespace vorple::art {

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
inline constexpr std::string_view kIconStar = "icon_star";
inline constexpr std::string_view kIconClose = "icon_close";
inline constexpr std::string_view kIconVideo = "icon_video";
// The ad mark on buttons that show an ad (the director hands these out).
inline constexpr std::string_view kAdButton = "AdButton";
inline constexpr std::string_view kAdButtonGreen = "AdButtonGreen";
// Snake looks (a head and a tail each) and pellet colours drawn.
inline constexpr int kSkinLooks = 12;
inline constexpr int kPelletColors = 8;

std::string HeadName(int look);
std::string TailName(int look);
std::string PelletName(int colour);

// World sizes the art is drawn for: a head is this many tail widths across,
// and the backdrop tile is this many world units wide.
inline constexpr float kHeadPerTailWidth = 1.5f;
inline constexpr float kArenaTileWorld = 2.0f;
// The backdrop tile in pixels: 4 x 4 pointy-top hexagons, 56 px wide, rows
// 56 / sqrt(3) * 1.5 px apart (hexagons do not tile a square).
inline constexpr int kArenaTileWidthPx = 224;
inline constexpr int kArenaTileHeightPx = 194;
inline constexpr float ArenaTileAspect() {
  return static_cast<float>(kArenaTileHeightPx) / static_cast<float>(kArenaTileWidthPx);
}

}  // namespace vorple::art
