#pragma once
// The window's placement across launches: its windowed size and position
// and whether it was fullscreen, kept in the preferences store.
#include <string_view>

#include "engine/sdl/GameWindow.h"

namespace engine {
class Prefs;
}

namespace vorple::app {

inline constexpr std::string_view kWindowXKey = "WindowX";
inline constexpr std::string_view kWindowYKey = "WindowY";
inline constexpr std::string_view kWindowWidthKey = "WindowWidth";
inline constexpr std::string_view kWindowHeightKey = "WindowHeight";
inline constexpr std::string_view kWindowFullscreenKey = "WindowFullscreen";

// What was stored, or the defaults for what was not (a first launch opens
// a centred 1280x720 window).
engine::sdl::WindowPlacement LoadWindowPlacement(const engine::Prefs& prefs);
void SaveWindowPlacement(engine::Prefs& prefs, const engine::sdl::WindowPlacement& placement);

}  // namespace vorple::app
