/*
 * Prepares the nickname list and canvas scale, and keeps the player's name in the preferences.
 * nickNamesText must be filled before Awake, which splits it once.
 */
#include "match/Values.h"

#include "engine/core/Locator.h"
#include "engine/ui/Canvas.h"
#include "engine/services/Prefs.h"

namespace vorple {

void Values::Awake() {
  if (!RegisterInstance()) return;
  names = SplitNames(nickNamesText);
}

void Values::Start() {
  if (uiCanvas) {
    const engine::Vec2 size = uiCanvas->CanvasSize();
    uiCanvasRect = {0, 0, size.x, size.y};
    referenceResolution = uiCanvas->referenceResolution;
  }
  // A canvas 2160 high against a reference of 1080 gives 2; a zero reference keeps the old scale.
  if (referenceResolution.y != 0.0f) canvasScale = uiCanvasRect.height / referenceResolution.y;
}

std::vector<std::string> Values::SplitNames(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  // Runs one past the end so that a last line without a break is kept. CR LF yields an extra empty
  // entry, which is dropped.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
      const std::string_view line = text.substr(start, i - start);
      // A line of spaces would be a snake with a blank name.
      if (line.find_first_not_of(" \t\v\f") != std::string_view::npos) out.emplace_back(line);
      start = i + 1;
    }
  }
  return out;
}

std::string Values::PlayerName() {
  engine::Prefs& prefs = engine::Locator<engine::Prefs>::Ref();
  if (!prefs.HasKey(kPlayerNameKey)) return std::string(kProductName);
  return prefs.GetString(kPlayerNameKey, kProductName);
}

void Values::SetPlayerName(std::string_view name) {
  engine::Locator<engine::Prefs>::Ref().SetString(kPlayerNameKey, name);
}

}  // namespace vorple
