#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/core/BuildInfo.h"
#include "engine/services/Http.h"

namespace vorple::app {

std::optional<int> ParseCommandLine(int argc, char** argv, Options& out) {
  CLI::App cli{"vorple.io - steer a snake, eat pellets, make the others crash into your tail", "vorple"};
  cli.set_version_flag("--version", std::string("vorple.io ") + engine::build::kVersion);
  cli.add_option("--data-dir", out.dataDir, "Folder for save data (default: $XDG_DATA_HOME/vorple)");
  cli.add_flag("--headless", out.headless, "Run without a window: step the scene with a fixed delta and print a summary");
  cli.add_option("--frames", out.frames, "Frames to step in a headless run")->check(CLI::PositiveNumber);
  cli.add_option("--seed", out.seed, "Random seed of the match");
  cli.add_option("--screenshot", out.screenshot, "Play a match without a display and save a frame of it to this PNG file");
  cli.add_option("--dump-state", out.dumpState, "Headless: write one JSON line of match state to FILE every N frames");
  cli.add_option("--dump-every", out.dumpEvery, "Frames between two state lines (default 60)")->check(CLI::PositiveNumber);
  cli.add_flag("--ai-report", out.aiReport,
               "Headless: keep the player in the middle (patrolling a square) and report how the AI snakes play, "
               "per AI-minute");
  cli.add_flag("--player-still", out.playerStill, "With --ai-report: the player stands still in the middle");
  cli.add_flag("--bot", out.bot, "A simple bot steers the player's snake (headless runs, the window and screenshots)");
  cli.add_option("--shot-frames", out.shotFrames, "Frames to play before a screenshot (default 600)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--remote-settings", out.remoteSettings,
                 "Remote settings (name -> encrypted value): a JSON file, or an http(s) URL fetched on each new "
                 "session whose last good answer is kept in the save folder (default: assets/remote/settings.json)")
      ->check([](const std::string& value) {
        // Anything with a scheme is an address, and must be one the HTTP client would request.
        return value.find("://") == std::string::npos ? std::string() : engine::HttpUrlRefusal(value);
      });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    // CLI11 would exit 105 on a validation error; a bad command line is 2.
    return 2;
  }
  return std::nullopt;
}

}  // namespace vorple::app
