#pragma once
// The headless run: builds the match scene, starts a match on the first
// frame and the next after each death (without --bot the player's snake
// stands still while the AI snakes roam; with it the bot plays), steps it with
// a fixed delta and prints the per-run figures. With a dump file it writes
// one state line every `dumpEvery` frames.
#include <cstdint>
#include <string>

namespace vorple::app {

struct HeadlessOptions {
  int64_t frames = 600;
  uint64_t seed = 1;
  std::string assetsDir;
  std::string dumpState;  // empty: no dump
  int64_t dumpEvery = 60;
  bool aiReport = false;  // keep the player in the middle, print the AI report (AIReport.h)
  bool playerStill = false;  // with aiReport: park the player instead of patrolling
  bool bot = false;
  bool newcomer = false;  // with bot: the newcomer's rule
  bool takeOffers = false;  // the run takes the revive and longer-start offers
};

// Returns the process exit code: 0, or 2 on bad data or an unwritable dump.
int RunHeadlessMatch(const HeadlessOptions& options);

}  // namespace vorple::app
