#pragma once
// The vorple command line.
#include <cstdint>
#include <optional>
#include <string>

namespace vorple::app {

struct Options {
  bool headless = false;
  int64_t frames = 600;
  uint64_t seed = 1;
  bool seedGiven = false;  // --seed was on the command line (else a window match draws a fresh one)
  std::string dataDir;  // empty: $XDG_DATA_HOME/vorple
  std::string screenshot;  // non-empty: play offscreen and save a frame to this PNG, then exit
  std::string dumpState;  // headless: write a state line to this file every dumpEvery frames
  int64_t dumpEvery = 60;
  bool aiReport = false;  // headless: print the AI play-quality report
  bool playerStill = false;  // with aiReport: the player stands still in the middle
  bool bot = false;        // a bot steers the player's snake
  bool newcomer = false;   // with bot: the newcomer's rule instead of the simple bot's
  int64_t shotFrames = 600;  // frames played before the screenshot
  std::string openScreen;  // with --screenshot: open this screen instead of playing
  int shotWidth = 1920, shotHeight = 1080;
  std::string services;      // "development" or "production"; empty: the settings' choice
  std::string devAds;        // the desktop test ads: "fill=P,latency=S,error=P,seconds=S"
  std::string adViewer;      // "watch", "skip" or "fail"; empty: watch where nobody watches, a person in the window
  std::string events;        // the analytics event log (headless: only when given)
  std::string remoteSettings;  // a file or an http(s) URL; empty: the bundled assets/remote/settings.json
  std::string crosspromoUrl;   // the cross-promotion server; empty: the one in TransportLayer.json
};

// Parses argv. On --help or --version prints and returns an exit code of 0;
// on a bad command line prints the usage and returns 2. Otherwise nullopt
// and `out` is filled.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& out);

}  // namespace vorple::app
