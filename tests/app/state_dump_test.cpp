// The state dump writes any name it meets: text that is not UTF-8 (a name
// typed or listed before the checks) becomes U+FFFD instead of stopping the
// run with a JSON error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/StateDump.h"
#include "engine/core/Locator.h"
#include "engine/core/Scene.h"
#include "engine/services/MemoryPrefs.h"
#include "match/MatchScene.h"

namespace vorple::app {
namespace {

TEST(StateDump, ANameThatIsNotUtf8IsWrittenWithAReplacementCharacter) {
  MatchSceneConfig config;
  std::string error;
  ASSERT_TRUE(LoadMatchConfig(std::string(VORPLE_SOURCE_DIR) + "/assets", config, error)) << error;
  config.nickNames = "Caf\xE9\n";
  engine::MemoryPrefs prefs;
  engine::ScopedService<engine::Prefs> providePrefs(&prefs);
  engine::Scene scene(3);
  MatchScene match(scene, config);
  for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60.0f);
  std::string line;
  ASSERT_NO_THROW(line = StateDump(scene).Line());
  const nlohmann::json parsed = nlohmann::json::parse(line);
  int replaced = 0;
  for (const auto& snake : parsed["snakes"]) replaced += snake["name"] == "Caf\xEF\xBF\xBD";
  EXPECT_GT(replaced, 0) << line.substr(0, 400);
}

}  // namespace
}  // namespace vorple::app
