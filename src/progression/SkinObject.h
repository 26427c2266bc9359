#pragma once
// A skin: a look for a snake (head, head mask, tail texture and the pellets
// its death drops). A skin is named everywhere by its index in the catalogue.
#include <string>

#include "engine/render/Sprite.h"

namespace vorple {

enum class SkinType : int { Multible = 0, Shareable = 1, Condition = 2 };
enum class SkinCondition : int {
  None = 0,
  Kill = 1,
  Score = 2,
  Survive = 3,
  TotalKill = 4,
  ComeBackTomorrow = 5,
  DailyPlay = 6,
  WatchAd = 7,
  PlayCount = 8,
  ReviveCount = 9,
  StartLongerCount = 10,
};
enum class SkinPlatform : int { None = 0, Facebook = 1, Twitter = 2, Youtube = 3, Instagram = 4 };
enum class SkinPageType : int { None = 0, Regular = 1, Christmas = 2 };

struct SkinSprites {
  engine::Sprite headSprite;
  engine::Sprite headMaskSprite;
  engine::Sprite tailSprite;         // its texture paints the tail
  engine::Sprite collectibleSprite;  // what the snake's death drops look like
};

struct SkinObject {
  std::string name;
  SkinType skinType = SkinType::Multible;
  SkinCondition skinCondition = SkinCondition::None;
  SkinPlatform skinPlatform = SkinPlatform::None;
  int limit = 0;
  double watchAgainHourLimit = 0.0;  // hours
  SkinSprites skinSprites;
  std::string tag;  // cache of openedTag

  // The unlock key: "Skin_" and the name.
  const std::string& openedTag();
  // Unlocked: the key holds exactly 1.
  bool Opened();
  void SetOpenStatus(bool opened);
};

}  // namespace vorple
