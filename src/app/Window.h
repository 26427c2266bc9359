#pragma once
// The visible app: the desktop window with its frame loop, and the offscreen
// screenshot. Both show the demo scene for now.
#include "app/CommandLine.h"

namespace vorple::app {

// Opens the window and plays until it is closed. Exit code.
int RunWindow(const Options& options);
// Renders 1920x1080 offscreen to options.screenshot. Exit code.
int RunScreenshot(const Options& options);

}  // namespace vorple::app
