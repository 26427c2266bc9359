// The scene's game-config reader: it reads the remote value at creation and
// on every update while enabled, writes "saved remote setting" only when a
// value was applied, and keeps the asset's config when the service has none.
#include <gtest/gtest.h>

#include "TransportLayer/RemoteSettings/QuillmoorSecurity.h"
#include "TransportLayer/RemoteSettings/RemoteSettingsUtility.h"
#include "engine/core/Locator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/RemoteSettings.h"

namespace Quillmoor::TransportLayer {
namespace {

// Encrypts the values and is given to the scene's config as well; if the two differed, each value
// would fail to decode.
constexpr const char* kPassphrase = "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6o";

// The list is pasted into the document as raw JSON, so Gaps("[]") makes a value that decrypts and
// parses but is refused for its empty showGaps.
std::string Gaps(const char* gaps) {
  return Security::QuillmoorSecurity::EncryptStringAES(
             std::string(R"({"gameConfig": {"interstitialConfig": {"showGaps": )") + gaps + "}}}", kPassphrase)
      .text;
}

// Member order carries the lifetimes: destruction runs backwards, so the scene and its component
// go first, then the registration, then the service they use. The scene owns the object behind
// `utility`.
struct UtilityScene {
  engine::RemoteSettings service;
  engine::ScopedService<engine::RemoteSettings> provided{&service};
  engine::Scene scene;
  RemoteSettingsUtility* utility = nullptr;

  // The values must be in the service and the config in the component before Step, because the
  // first frame does the reading. Assigning the config replaces all of it, so the asset's {5} is
  // set after that.
  explicit UtilityScene(engine::RemoteSettings::Values values) {
    service.SetValues(std::move(values));
    utility = &scene.CreateObject("RemoteSettingsUtility").AddComponent<RemoteSettingsUtility>();
    utility->_generalConfig = GeneralGameConfig(kPassphrase);
    utility->_generalConfig.gameConfig.interstitialConfig.showGaps = {5};  // the asset's value
    scene.Step(1.f / 60.f);
  }
  // Goes through Instance() rather than `utility`, so it also checks which copy is registered.
  const std::vector<int>& ShowGaps() const {
    return RemoteSettingsUtility::Instance()->GeneralConfig().gameConfig.interstitialConfig.showGaps;
  }
};

// The scene sets no ConfigKey, so the default key "GameConfigV1" is looked up. An empty value
// counts as a missing key and gives no decrypt warning.
TEST(RemoteSettingsUtility, CreationReadsTheRemoteValueOrKeepsTheAsset) {
  struct Case {
    const char* what;
    engine::RemoteSettings::Values values;
    std::vector<int> gaps;
    const char* line;
  };
  const Case cases[] = {
      {"a value", {{"GameConfigV1", Gaps("[2, 0]")}}, {2, 0}, "saved remote setting"},
      {"no key", {{"other", Gaps("[2, 0]")}}, {5}, "default remote setting"},
      {"an empty value", {{"GameConfigV1", ""}}, {5}, "default remote setting"},
      {"a broken value", {{"GameConfigV1", Gaps("[]")}}, {5},
       "GeneralGameConfig parse error : field 'gameConfig.interstitialConfig.showGaps' must not be empty"},
  };
  for (const Case& c : cases) {
    // Has to exist before the scene, whose constructor already runs the reading frame.
    engine::CaptureSink log;
    UtilityScene s(c.values);
    EXPECT_EQ(s.ShowGaps(), c.gaps) << c.what;
    ASSERT_EQ(log.Lines().size(), 1u) << c.what << ": a failed value is not also reported as saved";
    EXPECT_EQ(log.Lines()[0].message, c.line) << c.what;
  }
}

TEST(RemoteSettingsUtility, FollowsUpdatesOnlyWhileEnabled) {
  UtilityScene s({});
  // Created after the scene, so the line from creation is not in it.
  engine::CaptureSink log;
  s.service.Apply({{"GameConfigV1", Gaps("[3]")}});
  EXPECT_EQ(s.ShowGaps(), std::vector<int>{3});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "saved remote setting"));

  s.utility->SetEnabled(false);
  s.service.Apply({{"GameConfigV1", Gaps("[4]")}});
  EXPECT_EQ(s.ShowGaps(), std::vector<int>{3});
  s.utility->SetEnabled(true);
  // The value [4] sent while disabled was missed; a fresh update shows that listening has resumed.
  s.service.Apply({{"GameConfigV1", Gaps("[6]")}});
  EXPECT_EQ(s.ShowGaps(), std::vector<int>{6});
  // One listener after switching off and on: enabling again must not add a second one, or an
  // update would be read twice.
  EXPECT_EQ(s.service.Updated.ListenerCount(), 1u);

  // A second copy removes itself and does not listen.
  s.scene.CreateObject("second").AddComponent<RemoteSettingsUtility>();
  // The second copy gives way during this frame, so the checks must follow it.
  s.scene.Step(1.f / 60.f);
  EXPECT_EQ(RemoteSettingsUtility::Instance(), s.utility);
  EXPECT_EQ(s.service.Updated.ListenerCount(), 1u);
}

}  // namespace
}  // namespace Quillmoor::TransportLayer
