#pragma once
// The skin catalogue and the pictures the skins screen puts on locked tiles
// and platform buttons. A skin's index in the catalogue is how every other
// part names it; the match director dresses AI snakes from it at random.
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "progression/SkinObject.h"

namespace vorple {

namespace SkinArtNames {
// Generated at start-up (a PNG of the same name replaces one).
inline constexpr const char* Lock = "lock";
inline constexpr const char* VideoLock = "lock_video";
inline constexpr const char* FacebookLock = "lock_facebook";
inline constexpr const char* TwitterLock = "lock_twitter";
inline constexpr const char* YoutubeLock = "lock_youtube";
inline constexpr const char* InstagramLock = "lock_instagram";
inline constexpr const char* FacebookButton = "button_facebook";
inline constexpr const char* TwitterButton = "button_twitter";
inline constexpr const char* YoutubeButton = "button_youtube";
inline constexpr const char* InstagramButton = "button_instagram";
// Shapes and icons of the skins screen and its popups.
inline constexpr const char* Rounded = "ui_rounded";  // a white rounded square, tinted
inline constexpr const char* Pill = "ui_pill";        // a white rounded bar, 3:1, tinted
inline constexpr const char* Wheel = "spin_wheel";
inline constexpr const char* WheelPointer = "spin_pointer";  // points down at the wheel

}  // namespace SkinArtNames

class SkinStoreManager : public engine::SceneSingleton<SkinStoreManager> {
 public:
  // Set by the scene assembly from the catalogue file; never empty there.
  std::vector<SkinObject> skinObjects;

  engine::Sprite facebookButtonSprite{.texture = SkinArtNames::FacebookButton};
  engine::Sprite twitterButtonSprite{.texture = SkinArtNames::TwitterButton};
  engine::Sprite youtubeButtonSprite{.texture = SkinArtNames::YoutubeButton};
  engine::Sprite instagramButtonSprite{.texture = SkinArtNames::InstagramButton};
  engine::Sprite lockSprite{.texture = SkinArtNames::Lock};
  engine::Sprite videoLockSprite{.texture = SkinArtNames::VideoLock};
  engine::Sprite facebookLockSprite{.texture = SkinArtNames::FacebookLock};
  engine::Sprite twitterLockSprite{.texture = SkinArtNames::TwitterLock};
  engine::Sprite youtubeLockSprite{.texture = SkinArtNames::YoutubeLock};
  engine::Sprite instagramLockSprite{.texture = SkinArtNames::InstagramLock};

  void Awake() override { RegisterInstance(); }
  static std::vector<SkinObject>& SkinStore() { return Ref().skinObjects; }
  static int SkinCount() { return Instance() ? static_cast<int>(Instance()->skinObjects.size()) : 0; }
  // Uniform in [0, SkinCount()).
  static int GetRandomSkinIndex();

  const engine::Sprite& PlatformLockSprite(SkinPlatform platform) const;
  const engine::Sprite& PlatformButtonSprite(SkinPlatform platform) const;
};

}  // namespace vorple
