#pragma once
// The tuning values of a match. Every number that shapes a match is read from
// here through read-only properties; the values come from the scene data file
// (see ValuesLoader.h) and are only read at run time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Singleton.h"
#include "match/GameTypes.h"

namespace engine::ui {
class Canvas;
}

namespace vorple {

// The stored settings, in the order the data file lists them.
struct ValuesSettings {
  float initialCameraSize = 12.0f;
  // UI Settings
  float notifierWaitTime = 2.0f;
  int reviveDuration = 5;
  int offerMinLength = 50;
  int offerMaxLength = 100;
  float gameOverTimeout = 1.5f;
  // Grid Settings
  int areaSize = 200;
  float warningSize = 210.0f;
  float dangerSize = 230.0f;
  float dangerZoneTimer = 5.0f;
  float characterInitialScale = 1.0f;
  float characterMaxSize = 3.0f;
  int reachMaxSizeScore = 300;
  int characterLength = 10;
  float characterLengthForMaxWidth = 30.0f;
  float characterInitialWidth = 0.6f;
  float characterMaxWidth = 2.0f;
  float characterBornRadiusToHead = 10.0f;
  float playerBornRadius = 15.0f;
  float characterInitialSpeed = 8.0f;
  float characterMidSpeed = 10.0f;
  float characterMaxSpeed = 12.0f;
  int reachMidSpeedScore = 50;
  int reachMaxSpeedScore = 200;
  float characterCheckRadius = 40.0f;
  int aiHitBoxCount = 8;
  int pointPerLength = 10;
  float pointPerWidth = 10.0f;
  int generateCollectibleBatchSize = 60;
  std::vector<BestScoreDifficulty> difficultySettings{{1000000, 0, 0}};
  // Collectible Settings
  int initialCollectibleCount = 1500;
  int minimumCollectibleCountInArea = 500;
  int initialCollectibleScore = 1;
  // AI Settings
  int aiTotalUpdateFreq = 30;
  int aiInitialTailLengthMin = 10;
  int aiInitialTailLengthMax = 40;
  int aiAutoStretchTailMin = 1;
  int aiAutoStretchTailMax = 4;
  // Wanna Rate Popup Settings / Later Rate Settings
  RatePopupValues rate{3, 60.0f};
  RatePopupValues laterRate{6, 120.0f};
  // Scene settings kept beside the tuning: the number of AI snakes in the
  // roster and the aspect of the game view (width / height).
  int aiCharacterCount = 12;
  float cameraAspect = 16.0f / 9.0f;
};

class Values : public engine::SceneSingleton<Values> {
 public:
  // Filled by the scene assembly before the creation step.
  ValuesSettings settings;
  // Text of the nickname resource, one nickname per line.
  std::string nickNamesText;
  // The UI canvas rectangle and the canvas scaler's reference resolution,
  // read from the screens' canvas (when set) on the first frame.
  engine::Rect uiCanvasRect{0, 0, 1920, 1080};
  engine::Vec2 referenceResolution{1920, 1080};
  const engine::ui::Canvas* uiCanvas = nullptr;

  // Run-time state.
  std::vector<std::string> names;
  float canvasScale = 1.0f;

  void Awake() override;
  void Start() override;

  // Splits a nickname text on CR and LF, dropping entries that are empty or
  // only white space.
  static std::vector<std::string> SplitNames(std::string_view text);

  // The player's chosen name; the product name until one was typed.
  static std::string PlayerName();
  static void SetPlayerName(std::string_view name);

  float CanvasScale() const { return canvasScale; }
  float InitialCameraSize() const { return settings.initialCameraSize; }
  float NotifierWaitTime() const { return settings.notifierWaitTime; }
  int ReviveDuration() const { return settings.reviveDuration; }
  int OfferMinLength() const { return settings.offerMinLength; }
  int OfferMaxLength() const { return settings.offerMaxLength; }
  float GameOverTimeout() const { return settings.gameOverTimeout; }
  int AreaSize() const { return settings.areaSize; }
  float WarningSize() const { return settings.warningSize; }
  float DangerSize() const { return settings.dangerSize; }
  float DangerZoneTimer() const { return settings.dangerZoneTimer; }
  float CharacterInitialScale() const { return settings.characterInitialScale; }
  float CharacterMaxSize() const { return settings.characterMaxSize; }
  int ReachMaxSizeScore() const { return settings.reachMaxSizeScore; }
  int CharacterLength() const { return settings.characterLength; }
  float CharacterLengthForMaxWidth() const { return settings.characterLengthForMaxWidth; }
  float CharacterInitialWidth() const { return settings.characterInitialWidth; }
  float CharacterMaxWidth() const { return settings.characterMaxWidth; }
  float CharacterBornRadiusToHead() const { return settings.characterBornRadiusToHead; }
  float PlayerBornRadius() const { return settings.playerBornRadius; }
  float CharacterInitialSpeed() const { return settings.characterInitialSpeed; }
  float CharacterMidSpeed() const { return settings.characterMidSpeed; }
  float CharacterMaxSpeed() const { return settings.characterMaxSpeed; }
  int ReachMidSpeedScore() const { return settings.reachMidSpeedScore; }
  int ReachMaxSpeedScore() const { return settings.reachMaxSpeedScore; }
  float CharacterCheckRadius() const { return settings.characterCheckRadius; }
  int AIHitBoxCount() const { return settings.aiHitBoxCount; }
  int PointPerLength() const { return settings.pointPerLength; }
  float PointPerWidth() const { return settings.pointPerWidth; }
  int GenerateCollectibleBatchSize() const { return settings.generateCollectibleBatchSize; }
  const std::vector<BestScoreDifficulty>& DifficultySettings() const { return settings.difficultySettings; }
  int InitialCollectibleCount() const { return settings.initialCollectibleCount; }
  int MinimumCollectibleCountInArea() const { return settings.minimumCollectibleCountInArea; }
  int InitialCollectibleScore() const { return settings.initialCollectibleScore; }
  int AiTotalUpdateFreq() const { return settings.aiTotalUpdateFreq; }
  int AiInitialTailLengthMin() const { return settings.aiInitialTailLengthMin; }
  int AiInitialTailLengthMax() const { return settings.aiInitialTailLengthMax; }
  int AiAutoStretchTailMin() const { return settings.aiAutoStretchTailMin; }
  int AiAutoStretchTailMax() const { return settings.aiAutoStretchTailMax; }
  const RatePopupValues& Rate() const { return settings.rate; }
  const RatePopupValues& LaterRate() const { return settings.laterRate; }
};

// The product name: what the player is called before typing a name, and the
// game's own title among the AI nicknames.
inline constexpr std::string_view kProductName = "vorple.io";

// Preference key of the player's name.
inline constexpr std::string_view kPlayerNameKey = "PlayerName";

}  // namespace vorple
