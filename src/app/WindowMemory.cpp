/*
 * Copies the window placement out of and into the preferences store, with the placement's own
 * defaults standing in for keys that were not stored.
 */
#include "app/WindowMemory.h"

#include "engine/services/Prefs.h"

namespace vorple::app {

engine::sdl::WindowPlacement LoadWindowPlacement(const engine::Prefs& prefs) {
  engine::sdl::WindowPlacement p;
  // A position only counts as a pair: half of one is no place to open.
  if (prefs.HasKey(kWindowXKey) && prefs.HasKey(kWindowYKey)) {
    p.x = prefs.GetInt(kWindowXKey, p.x);
    p.y = prefs.GetInt(kWindowYKey, p.y);
  }
  p.width = prefs.GetInt(kWindowWidthKey, p.width);
  p.height = prefs.GetInt(kWindowHeightKey, p.height);
  p.fullscreen = prefs.GetInt(kWindowFullscreenKey, 0) != 0;
  return p;
}

void SaveWindowPlacement(engine::Prefs& prefs, const engine::sdl::WindowPlacement& p) {
  // While either coordinate is still centred, neither is written, so an earlier stored pair stays
  // as it was; size and fullscreen are saved regardless.
  if (p.x != engine::sdl::WindowPlacement::kCentered && p.y != engine::sdl::WindowPlacement::kCentered) {
    prefs.SetInt(kWindowXKey, p.x);
    prefs.SetInt(kWindowYKey, p.y);
  }
  prefs.SetInt(kWindowWidthKey, p.width);
  prefs.SetInt(kWindowHeightKey, p.height);
  prefs.SetInt(kWindowFullscreenKey, p.fullscreen ? 1 : 0);
}

}  // namespace vorple::app
