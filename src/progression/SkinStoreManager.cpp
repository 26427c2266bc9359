#include "progression/SkinStoreManager.h"

#include <fmt/format.h>

#include "engine/core/Random.h"

namespace vorple {

int SkinStoreManager::GetRandomSkinIndex() { return Ref().GetRandom().Range(0, SkinCount()); }

std::vector<SkinObject> MakeDefaultSkinCatalogue(int count) {
  std::vector<SkinObject> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    SkinObject s;
    s.name = fmt::format("Skin{}", i);
    s.skinSprites.headSprite.texture = fmt::format("Skin{}_Head", i);
    s.skinSprites.headMaskSprite.texture = fmt::format("Skin{}_HeadMask", i);
    s.skinSprites.tailSprite.texture = fmt::format("Skin{}_Tail", i);
    s.skinSprites.collectibleSprite.texture = fmt::format("Skin{}_Collectible", i);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace vorple
