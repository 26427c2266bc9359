/*
 * Turns argv into an Options record with CLI11 and tells the caller whether to go on or which exit
 * code to use. Options are registered first, each tied to a field of the record or to a local
 * string; the parse then checks the values and writes them. Whole numbers, paths and the ad
 * viewer's choice go through the shared helpers, which raise their own one-line refusals, while
 * the rest use CLI11 checks. Facts that depend on whether an option was present are worked out
 * last, from the option counts.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdint>
#include <iostream>

#include "app/CommandLineRules.h"
#include "engine/core/BuildInfo.h"
#include "engine/services/Http.h"
#include "packages/sdk/AdPlayerSettings.h"

namespace vorple::app {

namespace {
// Frame counts are ints inside the match; a run of 2^31 frames is already
// over a year of play.
constexpr int64_t kMaxFrames = INT32_MAX;
}  // namespace

// Fields whose option is absent keep the value the caller passed in, so the defaults are those of
// Options. After a return of 2 some fields may already be written, so `out` should not be used
// then.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& out) {
  CLI::App cli{"vorple.io - steer a snake, eat pellets, make the others crash into your tail", "vorple"};
  cli.set_version_flag("--version", std::string("vorple.io ") + engine::build::kVersion);
  AddPath(cli, "--data-dir", out.dataDir, "Folder for save data (default: $XDG_DATA_HOME/vorple)");
  cli.add_flag("--headless", out.headless, "Run without a window: step the scene with a fixed delta and print a summary");
  AddWholeNumber(cli, "--frames", out.frames, 1, kMaxFrames, "Frames to step in a headless run");
  // The uint64_t{0} picks the unsigned overload, which opens the full 64-bit range. The handle is
  // kept because the value alone cannot tell an absent option from "--seed 1".
  CLI::Option* seed = AddWholeNumber(cli, "--seed", out.seed, uint64_t{0}, UINT64_MAX,
                                     "Random seed of the match (default: 1 headless, a fresh one in the window)");
  AddPath(cli, "--screenshot", out.screenshot, "Play a match without a display and save a frame of it to this PNG file");
  AddPath(cli, "--dump-state", out.dumpState, "Headless: write one JSON line of match state to FILE every N frames");
  AddWholeNumber(cli, "--dump-every", out.dumpEvery, 1, kMaxFrames, "Frames between two state lines (default 60)");
  cli.add_flag("--ai-report", out.aiReport,
               "Headless: keep the player in the middle (patrolling a square) and report how the AI snakes play, "
               "per AI-minute");
  cli.add_flag("--player-still", out.playerStill, "With --ai-report: the player stands still in the middle");
  std::string botRule;
  // expected(0, 1) lets --bot stand without a word, and default_str supplies "simple" for that
  // case. Without --bot at all, botRule stays empty.
  CLI::Option* bot =
      cli.add_option("--bot", botRule,
                     "A bot steers the player's snake (headless runs, the window and screenshots): 'simple' (the "
                     "default) hunts pellets; 'newcomer' plays like a first-timer (a random first heading after "
                     "0.5-1.5 s, then straight on, turning only for the edge or a tail close ahead)")
          ->expected(0, 1)
          ->default_str("simple")
          ->check(CLI::IsMember({"simple", "newcomer"}));
  AddWholeNumber(cli, "--shot-frames", out.shotFrames, 1, kMaxFrames, "Frames to play before a screenshot (default 600)");
  cli.add_option("--open-screen", out.openScreen, "With --screenshot: open this screen and picture it after --shot-frames")
      ->check(CLI::IsMember({"First", "Menu", "Game", "Dead", "Screenshot", "StartOffer", "Revive", "Skins", "Congrats",
                             "Tutorial", "Settings", "Paused", "Quit"}));
  std::string shotSize;
  cli.add_option("--shot-size", shotSize, "Size of the screenshot, WIDTHxHEIGHT (default 1920x1080)")
      ->check([](const std::string& v) {
        // These are scratch values: the check only accepts or refuses the text, and the size is
        // stored after the parse.
        int w = 0, h = 0;
        char x = 0;
        // %c takes any character, so "1920*1080" also reads three items and is refused only by the
        // comparison with 'x'.
        if (std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 320 || h < 240 || w > 7680 || h > 4320)
          return std::string("expected WIDTHxHEIGHT between 320x240 and 7680x4320");
        // To CLI11 an empty string from a check means the value passed; any other text is the
        // error message.
        return std::string();
      });
  AddPath(cli, "--remote-settings", out.remoteSettings,
          "Remote settings (name -> encrypted value): a JSON file, or an http(s) URL fetched on each new "
          "session whose last good answer is kept in the save folder (default: assets/remote/settings.json)")
      ->check([](const std::string& value) {
        // Anything with a scheme is an address, and must be one the HTTP client would request.
        return value.find("://") == std::string::npos ? std::string() : engine::HttpUrlRefusal(value);
      });
  AddPath(cli, "--crosspromo-url", out.crosspromoUrl,
          "The cross-promotion server's base http(s) URL (default: CrossPromotionConfig.baseUrl of "
          "assets/scene/TransportLayer.json, empty: no promotions)")
      ->check([](const std::string& value) { return engine::HttpUrlRefusal(value); });
  cli.add_option("--services", out.services,
                 "The service set: development (simulated ads and analytics) or production (default: the build's "
                 "TransportLayerSettings)")
      ->check(CLI::IsMember({"development", "production"}));
  cli.add_option("--dev-ads", out.devAds,
                 "Desktop test ads: fill=P,latency=S,error=P,seconds=S (defaults 1, 0, 0, 5; chances 0..1); with "
                 "production services the named values replace those of assets/scene/desktop_ads.json")
      ->check([](const std::string& text) {
        // Parsed here only to refuse bad text early, with the parser's own message. The settings
        // end with the lambda and out.devAds keeps the text, so its user has to parse it again.
        packages::sdk::AdPlayerSettings settings;
        std::string error;
        return packages::sdk::ParseAdPlayerSettings(text, settings, error) ? std::string() : error;
      });
  AddChoice(cli, "--ad-viewer", out.adViewer, {"watch", "skip", "fail"},
            "Who answers the ads where nobody watches them: watch (each to its end), skip (closed as early as it "
            "may) or fail (every show fails). Default: watch in headless runs and screenshots, a person in the "
            "window. Given, the bot also takes the revive and longer-start offers, so their ads play");
  AddPath(cli, "--events", out.events,
          "Append each analytics call as a JSON line to FILE (default in the window: events.jsonl in the data "
          "folder; headless: none)");
  // Must come before the cli.exit calls, because exit is what prints the failure message.
  PrintUsageOnError(cli);
  try {
    cli.parse(argc, argv);
    // The check has already passed this text, so both numbers are there to read. Without
    // --shot-size the string is empty and the size in Options stands.
    if (!shotSize.empty()) std::sscanf(shotSize.c_str(), "%dx%d", &out.shotWidth, &out.shotHeight);
  } catch (const CLI::CallForHelp& e) {
    // Help and version requests derive from ParseError in CLI11, so their handlers must stay ahead
    // of the general one, or --help would return 2.
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    cli.exit(e);
    // CLI11 would exit 105 on a validation error; a bad command line is 2.
    return 2;
  }
  // Counts are filled by the parse, so these three lines cannot move above it.
  out.seedGiven = seed->count() > 0;
  out.bot = bot->count() > 0;
  out.newcomer = out.bot && botRule == "newcomer";
  return std::nullopt;
}

}  // namespace vorple::app
