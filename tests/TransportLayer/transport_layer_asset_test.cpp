// The root's data file: the shipped file loads; a missing or ill-typed field
// names the file and the field; the passphrase is checked and never echoed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TransportLayer/TransportLayerAsset.h"

namespace {

namespace tl = Quillmoor::TransportLayer;

// The tests load the shipped JSON file as it is, then break one field at a time in memory and
// check the error text. Working from the shipped file keeps the rest of the data valid, so the
// changed field is the only reason to refuse it. The source folder comes from a build-time macro,
// so the working directory doesn't matter.
nlohmann::json Shipped() {
  std::ifstream in(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/TransportLayer.json");
  return nlohmann::json::parse(in);
}

TEST(TransportLayerAsset, TheShippedFileLoads) {
  const auto r = tl::LoadTransportLayerAsset(std::string(VORPLE_SOURCE_DIR) + "/assets/scene/TransportLayer.json");
  // Stops here on failure, since the asset's fields are only worth comparing after a good load.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.asset.AndroidMoPubAdManagerConfig.RewardedAdUnits.size(), 1u);
  EXPECT_EQ(r.asset.AdManagerParametersConfig.rewardedRequestWaitIntervals, (std::vector<int>{1, 15, 30}));
  EXPECT_EQ(r.asset.RemoteSettingsConfig.passphrase, tl::RemoteSettingsConfig{}.passphrase);
}

TEST(TransportLayerAsset, BadFieldsAreNamed) {
  struct Case {
    const char* pointer;  // JSON pointer of the field changed
    nlohmann::json value;  // null: removed
    // A part of the expected message. List items appear as [0] here but as /0 in the pointer, and
    // the quote after the name pins the end of the path. The last passphrase row has 31 characters
    // and a newline: the length of 32 is right, but a newline isn't printable.
    const char* field;
  } cases[] = {
      {"/AdManagerParametersConfig/rewardedRequestWaitIntervals", nlohmann::json::array(),
       "AdManagerParametersConfig.rewardedRequestWaitIntervals' must not be empty"},
      {"/AdManagerParametersConfig/mopubEnabled", "yes", "AdManagerParametersConfig.mopubEnabled' must be true or false"},
      {"/AndroidMoPubAdManagerConfig/RewardedAdUnits", nullptr, "AndroidMoPubAdManagerConfig.RewardedAdUnits' is missing"},
      {"/AndroidMoPubAdManagerConfig/RewardedAdUnits/0/id", "", "RewardedAdUnits[0].id' must not be empty"},
      {"/CrossPromotionConfig/BUILD", "7", "CrossPromotionConfig.BUILD'"},
      {"/CrossPromotionConfig/baseUrl", nullptr, "CrossPromotionConfig.baseUrl' is missing"},
      {"/CrossPromotionConfig/baseUrl", "ftp://promo.example", "CrossPromotionConfig.baseUrl' must be an http(s) address"},
      {"/RemoteSettingsConfig/passphrase", "short-secret-value",
       "RemoteSettingsConfig.passphrase' must be exactly 32 printable ASCII characters"},
      {"/RemoteSettingsConfig/passphrase", "Qw7rTb2LmXe9HsKd4NfVz1GpYc8JuA6\n",
       "RemoteSettingsConfig.passphrase' must be exactly 32"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row, so one broken field doesn't carry over into the next.
    nlohmann::json j = Shipped();
    const nlohmann::json::json_pointer at(c.pointer);
    // Erases the key from its parent object, because a key left in place with a null value would
    // not be a missing field.
    if (c.value.is_null()) j[at.parent_pointer()].erase(at.back());
    else j[at] = c.value;
    const auto r = tl::ParseTransportLayerAsset(j.dump(), "TransportLayer.json");
    EXPECT_FALSE(r.ok) << c.pointer;
    EXPECT_NE(r.error.find("TransportLayer.json: field '"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
    // An empty string is skipped because find would report it at position 0 in any text. For the
    // others the message must not contain the value, not even the single character 7.
    if (c.value.is_string() && !c.value.get<std::string>().empty()) {
      EXPECT_EQ(r.error.find(c.value.get<std::string>()), std::string::npos) << "no value echoed";
    }
  }
}

}  // namespace
