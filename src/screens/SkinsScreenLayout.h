#pragma once
// Builds the skins screen's panel on the 1920 x 1080 reference canvas: page
// tabs over a 6 x 5 grid of tiles on the left, the detail panel on the
// right, a frame in the page's colour, the close button at the top left, and
// the two offer popups over it all. The tiles and pages come from the
// catalogue data; the catalogue component gets its pages and containers.
#include <vector>

#include "progression/SkinCatalogue.h"

namespace engine {
class Scene;
}

namespace vorple {

class SkinCollection;
class SkinsScreen;

void BuildSkinsScreen(engine::Scene& scene, SkinsScreen& screen, SkinCollection& collection,
                      const std::vector<SkinPageData>& pages);

}  // namespace vorple
