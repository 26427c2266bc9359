// The desktop ad stand-ins' behaviour file: the shipped one reads, every
// field is required and held to its range, and --dev-ads replaces only the
// values it names.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "packages/sdk/AdPlayerSettings.h"
#include "packages/sdk/DesktopAdsFile.h"

namespace {

using packages::sdk::ParseDesktopAds;

// Uses the package's own file name constant, so renaming the file there moves these tests along
// with it.
std::string Shipped() { return std::string(VORPLE_SOURCE_DIR) + "/assets/" + packages::sdk::kDesktopAdsFile; }

// The 5 and 15 seconds are pinned to the shipped file, so retuning it means changing them here
// too. An interstitial has a time after which it may be closed, a rewarded ad a time after which
// it pays out.
TEST(DesktopAdsFile, TheShippedFileReadsWithEachFormatsCountdown) {
  const auto r = packages::sdk::LoadDesktopAds(Shipped());
  ASSERT_TRUE(r.settings) << r.error;
  EXPECT_EQ(r.settings->mediation.interstitial.closeAfterSeconds, 5.0);
  EXPECT_EQ(r.settings->mediation.rewarded.rewardSeconds, 15.0);
  EXPECT_LE(r.settings->secondNetwork.rewarded.loadMin, r.settings->secondNetwork.rewarded.loadMax);
  EXPECT_TRUE(r.settings->secondNetwork.supported);
}

TEST(DesktopAdsFile, AMissingOrBadFieldIsNamedWithTheFile) {
  const nlohmann::json good = [] {
    std::ifstream in(Shipped());
    return nlohmann::json::parse(in);
  }();
  // A braced list of numbers becomes a JSON array, so {3, 1} is a range whose maximum lies below
  // its minimum and {1} is a range with one end absent. The quoted "0.1" checks that numeric text
  // is not taken for a number, and the 1 for supported that a number is not taken for a boolean.
  const struct {
    const char* pointer;  // the field changed; a null value removes it
    nlohmann::json value;
    const char* says;
  } cases[] = {
      {"/mediation/rewarded/fill", 1.5, "field 'mediation.rewarded.fill' must lie in [0, 1]"},
      {"/mediation/interstitial/closeAfterSeconds", nullptr, "field 'mediation.interstitial.closeAfterSeconds' is missing"},
      {"/mediation/rewarded/rewardSeconds", -1, "field 'mediation.rewarded.rewardSeconds' must lie in [0, 600]"},
      {"/secondNetwork/interstitial/errorRate", "0.1", "field 'secondNetwork.interstitial.errorRate' must be a number"},
      {"/secondNetwork/rewarded/showFailRate", nullptr, "field 'secondNetwork.rewarded.showFailRate' is missing"},
      {"/secondNetwork/rewarded/loadSeconds", {3, 1}, "'secondNetwork.rewarded.loadSeconds[1]' must not be less than"},
      {"/secondNetwork/rewarded/loadSeconds", {1}, "field 'secondNetwork.rewarded.loadSeconds' must be [min, max]"},
      {"/mediation/interstitial/loadSeconds", {0, 700}, "must hold two numbers from 0 to 600 seconds"},
      {"/mediation/interstitial/expireSeconds", 0, "field 'mediation.interstitial.expireSeconds' must be above 0"},
      {"/secondNetwork/supported", 1, "field 'secondNetwork.supported' must be true or false"},
      {"/secondNetwork/initSeconds", nullptr, "field 'secondNetwork.initSeconds' is missing"},
      {"/mediation", nullptr, "field 'mediation' is missing"},
  };
  for (const auto& c : cases) {
    nlohmann::json j = good;
    const nlohmann::json::json_pointer at(c.pointer);
    // Erasing through the parent makes the field truly absent; assigning null would leave it
    // present with the wrong type and test another rule. For "/mediation" the parent is the
    // document root.
    if (c.value.is_null()) j[at.parent_pointer()].erase(at.back());
    else j[at] = c.value;
    const auto r = ParseDesktopAds(j.dump(), "desktop_ads.json");
    EXPECT_FALSE(r.settings) << c.pointer;
    // Searching backwards from position 0 can match only at the very start, so this demands that
    // the error begins with the file name.
    EXPECT_EQ(r.error.rfind("desktop_ads.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
}

TEST(DesktopAdsFile, DevAdsReplaceOnlyWhatTheyName) {
  // value() throws if the file was refused, which ends the test here instead of going on with
  // empty settings.
  auto ads = packages::sdk::LoadDesktopAds(Shipped()).settings.value();
  const auto before = ads;
  packages::sdk::AdPlayerSettings dev;
  // Records which parts the text gave. The parsed settings hold a number for latency and error as
  // well, so without this record an untouched default could not be told from a value that was
  // asked for.
  packages::sdk::AdPlayerSettingsNamed named;
  std::string error;
  ASSERT_TRUE(packages::sdk::ParseAdPlayerSettings("fill=0,seconds=3", dev, error, &named)) << error;
  packages::sdk::ApplyDevAds(dev, named, ads);
  // One override reaches both formats of both networks, and "seconds" sets the closing time as
  // well as the reward time.
  for (const auto* b : {&ads.mediation.interstitial, &ads.mediation.rewarded, &ads.secondNetwork.interstitial,
                        &ads.secondNetwork.rewarded}) {
    EXPECT_EQ(b->fill, 0.0);
    EXPECT_EQ(b->closeAfterSeconds, 3.0);
    EXPECT_EQ(b->rewardSeconds, 3.0);
  }
  EXPECT_EQ(ads.mediation.rewarded.loadMax, before.mediation.rewarded.loadMax) << "latency not named";
  EXPECT_EQ(ads.secondNetwork.rewarded.showFailRate, before.secondNetwork.rewarded.showFailRate) << "error not named";
}

}  // namespace
