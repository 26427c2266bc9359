#pragma once
// The skin catalogue as the data file gives it: every skin in catalogue
// order with its unlock rule and its look, and the pages of the skins screen
// with their tiles. A skin's position is its index and, with its name, its
// save data ("Skin_" + name, "RewardedSkinCounter" + index): entries are
// only ever appended.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/services/JsonDataFile.h"
#include "progression/SkinObject.h"

namespace vorple {

// How a tail's texture is drawn.
enum class SkinPattern : int { Solid = 0, Stripes = 1, Dots = 2, Zigzag = 3, Scales = 4 };

struct SkinLook {
  engine::Color primary;
  engine::Color secondary;
  engine::Color eye = engine::Color::White();
  SkinPattern pattern = SkinPattern::Solid;
};

// One tile: a single skin, or a colour set of the consecutive skins
// start..end (both included).
struct SkinTile {
  int itemIndex = 0;
  int skinIndex = 0;  // a set's first colour
  int start = -1, end = -1;
  bool IsSet() const { return start >= 0; }
};

struct SkinPageData {
  SkinPageType type = SkinPageType::Regular;
  bool isNew = false;
  engine::Color color = engine::Color::White();
  std::vector<SkinTile> tiles;
};

struct SkinCatalogue {
  std::vector<SkinObject> skins;  // sprites named after the generated art
  std::vector<SkinLook> looks;    // one per skin
  std::vector<SkinPageData> pages;
};

// Limits that keep a catalogue to what the screen can show.
inline constexpr int kMaxSkins = 512;
inline constexpr int kMaxPages = 8;
inline constexpr int kTilesPerPage = 30;  // a 6 x 5 grid

// Parses and checks a catalogue; the message names the source and the field
// ("<source>: field 'skins[12].limit' ...").
engine::DataFileResult<SkinCatalogue> ParseSkinCatalogue(std::string_view text, std::string_view source);
engine::DataFileResult<SkinCatalogue> LoadSkinCatalogueFile(const std::string& path);

// The texture of the pellets a skin's death drops (its head and tail are
// art::HeadName and art::TailName of its index). Short, like those, so
// copying it into a snake at respawn never allocates.
std::string SkinDropTexture(int skinIndex);

std::string_view ToString(SkinType v);
std::string_view ToString(SkinCondition v);
std::string_view ToString(SkinPlatform v);
std::string_view ToString(SkinPageType v);

}  // namespace vorple
