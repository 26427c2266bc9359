#pragma once
// The game's generated art: snake heads with eyes, the head mask, tail
// textures, pellets, the arena backdrop tiles (safe, warning and danger
// bands), d-pad pictures, icons and the logo badge. Everything is drawn into
// images at start-up and registered in the texture store under the names of
// match/ArtNames.h; a PNG of the same name in the art folder replaces the
// generated picture.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/render/TextureStore.h"
#include "engine/services/PictureBudget.h"
#include "match/ArtNames.h"
#include "progression/SkinCatalogue.h"

namespace vorple::app {

// A snake's colours: body, a second colour the tail fades to, and the eyes'.
struct SkinColors {
  engine::Color primary;
  engine::Color secondary;
  engine::Color eye = engine::Color::White();
};

// The built-in skin colours (art::kSkinLooks of them), used until a skin
// catalogue says otherwise.
const std::vector<SkinColors>& DefaultSkins();
// Pellet colours, index = colour number.
engine::Color PelletColor(int colour);

// Draws and registers one skin's head and tail.
void AddSkinArt(engine::TextureStore& store, int skin, const SkinColors& colors);
// Where override pictures come from, and the decoded budget they share.
struct ArtOverrides {
  explicit ArtOverrides(std::string dir = {}, std::size_t budgetBytes = engine::kOutsidePicturesBudgetBytes)
      : artDir(std::move(dir)), budget(budgetBytes) {}
  std::string artDir;
  engine::PictureBudget budget;
  bool budgetLogged = false;
};

// Every generated picture; the skins are the default ones unless the
// catalogue's looks are given. Pictures named in `artDir` as <name>.png
// replace the generated ones (checked and size-limited like any outside
// picture: a bad or oversized file is skipped with a warning naming it, and
// once the overrides together pass `budgetBytes` decoded, the rest are drawn,
// with one warning).
void AddGeneratedArt(engine::TextureStore& store, const std::string& artDir = {},
                     const std::vector<SkinLook>* catalogueLooks = nullptr,
                     std::size_t budgetBytes = engine::kOutsidePicturesBudgetBytes);

// Pieces the skin art (app/SkinArt.cpp) shares with the rest.
engine::Image MakeHeadImage(const SkinColors& colors);
engine::Image MakePelletImage(engine::Color colour);
// Registers `image` under `name`, or the override of that name when there
// is a usable one within the overrides' limits.
void RegisterArt(engine::TextureStore& store, std::string name, engine::Image image, ArtOverrides& overrides);
// A catalogue's heads, tails and drops, the lock badges and platform buttons.
void AddSkinCatalogueArt(engine::TextureStore& store, const std::vector<SkinLook>& looks, ArtOverrides& overrides);

}  // namespace vorple::app
