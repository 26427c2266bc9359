#pragma once
// The visible app: the match in a desktop window with its frame loop, and
// the offscreen screenshot of a match after a number of frames.
#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace vorple::app {

// Opens the window and plays until it is closed. Exit code.
int RunWindow(const Options& options, const std::string& assetsDir);
// Plays options.shotFrames frames offscreen and saves the 1920x1080 frame to
// options.screenshot. Exit code (2 on bad data).
int RunScreenshot(const Options& options, const std::string& assetsDir);

}  // namespace vorple::app
