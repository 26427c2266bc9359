/*
 * Picks random skins from the catalogue and maps a social platform to its lock and button
 * pictures.
 */
#include "progression/SkinStoreManager.h"

#include "engine/core/Random.h"

namespace vorple {

// The upper bound is left out: 40 skins give 0 to 39. Ref needs the instance to exist.
int SkinStoreManager::GetRandomSkinIndex() { return Ref().GetRandom().Range(0, SkinCount()); }

const engine::Sprite& SkinStoreManager::PlatformLockSprite(SkinPlatform platform) const {
  switch (platform) {
    case SkinPlatform::Facebook: return facebookLockSprite;
    case SkinPlatform::Twitter: return twitterLockSprite;
    case SkinPlatform::Youtube: return youtubeLockSprite;
    case SkinPlatform::Instagram: return instagramLockSprite;
    case SkinPlatform::None: break;
  }
  // None, or a value outside the enum, gets the plain lock.
  return lockSprite;
}

const engine::Sprite& SkinStoreManager::PlatformButtonSprite(SkinPlatform platform) const {
  switch (platform) {
    case SkinPlatform::Facebook: return facebookButtonSprite;
    case SkinPlatform::Twitter: return twitterButtonSprite;
    case SkinPlatform::Youtube: return youtubeButtonSprite;
    case SkinPlatform::Instagram: return instagramButtonSprite;
    case SkinPlatform::None: break;
  }
  return facebookButtonSprite;
}

}  // namespace vorple
