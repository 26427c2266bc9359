// The skin catalogue file: the shipped one loads and keeps its save data
// stable, and each kind of bad data is refused naming the file and field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "progression/SkinCatalogue.h"
#include "support/SkinTestCatalogue.h"

namespace vorple {
namespace {

using nlohmann::json;

// Adjacent literals are joined at compile time, so VORPLE_SOURCE_DIR must expand to a string
// literal.
const std::string kShipped = VORPLE_SOURCE_DIR "/assets/scene/skins.json";

// The counts are exact, so appending a skin or a tile to the shipped file means updating them here
// too.
TEST(SkinCatalogue, ShippedCatalogueLoadsWithBothPagesAndEveryTier) {
  const auto result = LoadSkinCatalogueFile(kShipped);
  ASSERT_TRUE(result.settings) << result.error;
  // Refers into result, which must stay alive for as long as c is used.
  const SkinCatalogue& c = *result.settings;
  EXPECT_EQ(c.skins.size(), 57u);
  ASSERT_EQ(c.pages.size(), 2u);
  EXPECT_EQ(c.pages[0].type, SkinPageType::Regular);
  EXPECT_EQ(c.pages[0].tiles.size(), 30u);
  EXPECT_EQ(c.pages[1].type, SkinPageType::Christmas);
  EXPECT_TRUE(c.pages[1].isNew);
  EXPECT_EQ(c.skins[0].skinSprites.headSprite.texture, "head_0");
  EXPECT_EQ(c.skins[56].skinSprites.collectibleSprite.texture, "drop_56");
}

// Names and indices are save data ("Skin_" + name, "RewardedSkinCounter" +
// index). Entries may be appended, never renamed, moved or removed.
TEST(SkinCatalogue, SavedNamesAndIndicesNeverChange) {
  // A name's position in this list is its skin index. Names appended to the catalogue should also
  // be appended here, since the loop below compares only the entries listed.
  const std::vector<std::string> saved = {
      "Sprout", "Lagoon", "Blossom", "Saffron", "Cinder", "Dusk", "Kelp", "Amber",
      "Voltline", "Glowmoth", "Flarepop", "Zapfern", "Lumen", "Ultrabeam",
      "Peachfuzz", "Mintcream", "Lilacmist", "Skywash", "Butterbun", "Rosewater",
      "Nipper", "Snapjaw", "Fangfire", "Doomcoil", "Stretchy", "Farreach", "Megaloop",
      "Holdout", "Ironscale", "Timeless", "Prowler", "Warbrand", "Legendcoil", "Homing",
      "Daybreak", "Weekling", "Rover", "Globetrot", "Rekindle", "Headstart",
      "Beacon", "Skylark", "Reelcoil", "Glimmer", "Reelgazer", "Matinee", "Premiere",
      "Hollyberry", "Snowdrift", "Tinsel", "Pinecone",
      "Frostbite", "Yulelog", "Icefang", "Sleighride", "Mistletoe", "Giftwrap"};
  const auto result = LoadSkinCatalogueFile(kShipped);
  ASSERT_TRUE(result.settings) << result.error;
  // At least as many, not equal, so that new skins may be appended. It stops the test before the
  // loop could index past a shortened catalogue.
  ASSERT_GE(result.settings->skins.size(), saved.size());
  for (size_t i = 0; i < saved.size(); ++i)
    EXPECT_EQ(result.settings->skins[i].name, saved[i]) << "skin " << i << " is save data: append new skins instead";
}

// A valid small catalogue that each case below breaks in one place.
json Base() {
  // Skins A and B form the colour set on item 0, whose range 0 to 1 includes its end; K, S and W
  // have indices 2, 3 and 4 and one tile each. Each skin is on exactly one tile and the item
  // indices run from 0 to 3 without a gap. The cases below count on these positions, so reordering
  // anything here changes what their edits hit.
  return json::parse(R"({
    "skins": [
      {"name": "A", "type": "Multible", "primary": "#ff0000", "secondary": "#000000"},
      {"name": "B", "type": "Multible", "primary": "#00ff00", "secondary": "#000000"},
      {"name": "K", "type": "Condition", "condition": "Kill", "limit": 3, "primary": "#0000ff", "secondary": "#000000"},
      {"name": "S", "type": "Shareable", "platform": "Youtube", "primary": "#ffffff", "secondary": "#000000"},
      {"name": "W", "type": "Condition", "condition": "WatchAd", "limit": 2, "watchHours": 24,
       "primary": "#ffffff", "secondary": "#000000"}
    ],
    "pages": [{"type": "Regular", "color": "#ffffff", "tiles": [
      {"itemIndex": 0, "start": 0, "end": 1}, {"itemIndex": 1, "skinIndex": 2},
      {"itemIndex": 2, "skinIndex": 3}, {"itemIndex": 3, "skinIndex": 4}]}]
  })");
}

// Guards the table below: if the unedited catalogue were refused, those cases could be failing for
// a reason other than their own edit.
TEST(SkinCatalogue, BaseFixtureIsValid) {
  const auto r = ParseSkinCatalogue(Base().dump(), "skins.json");
  ASSERT_TRUE(r.settings) << r.error;
  // The fixture names no pattern, so this checks the default.
  EXPECT_EQ(r.settings->looks[0].pattern, SkinPattern::Solid);
  EXPECT_FLOAT_EQ(r.settings->looks[0].primary.r, 1.0f);
}

TEST(SkinCatalogue, RefusesBadDataNamingTheField) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, which is what lets them convert to a plain function pointer.
    void (*edit)(json&);
    const char* expected;  // part of the message
  };
  // Most edits change one thing in a fresh copy of Base. The limits for DailyPlay and
  // ComeBackTomorrow start at 2 because the daily counter already reads 1 on a fresh install, so a
  // limit of 1 would be met at once. In "mixed set", moving the end from 1 to 2 pulls in K, which
  // is a Condition skin.
  const Case cases[] = {
      {"unknown type", [](json& j) { j["skins"][2]["type"] = "Magic"; }, "field 'skins[2].type' must be one of"},
      {"unknown condition", [](json& j) { j["skins"][2]["condition"] = "Jump"; }, "skins[2].condition"},
      {"unknown pattern", [](json& j) { j["skins"][0]["pattern"] = "plaid"; }, "skins[0].pattern"},
      {"empty name", [](json& j) { j["skins"][1]["name"] = ""; }, "skins[1].name"},
      {"name with a space", [](json& j) { j["skins"][1]["name"] = "Big Red"; }, "skins[1].name"},
      {"duplicate name", [](json& j) { j["skins"][1]["name"] = "A"; }, "field 'skins[1].name' repeats"},
      {"condition without condition", [](json& j) { j["skins"][2].erase("condition"); }, "skins[2].condition"},
      {"limit below 1", [](json& j) { j["skins"][2]["limit"] = 0; }, "field 'skins[2].limit' must be at least 1"},
      {"negative limit", [](json& j) { j["skins"][2]["limit"] = -4; }, "skins[2].limit"},
      {"daily play of 1", [](json& j) { j["skins"][2]["condition"] = "DailyPlay"; j["skins"][2]["limit"] = 1; },
       "field 'skins[2].limit' must be at least 2"},
      {"come back tomorrow of 1",
       [](json& j) { j["skins"][2]["condition"] = "ComeBackTomorrow"; j["skins"][2]["limit"] = 1; }, "skins[2].limit"},
      {"watch ad without hours", [](json& j) { j["skins"][4].erase("watchHours"); }, "skins[4].watchHours"},
      {"shareable without platform", [](json& j) { j["skins"][3].erase("platform"); }, "skins[3].platform"},
      {"two on one platform",
       [](json& j) {
         // Replaces K with a second Youtube skin ahead of S. The later of the two, skins[3], is
         // the one named as the repeat, and the message points back to skins[2].
         j["skins"][2] = {{"name", "S2"}, {"type", "Shareable"}, {"platform", "Youtube"}, {"primary", "#000000"},
                          {"secondary", "#000000"}};
       },
       "field 'skins[3].platform' is already the platform of skins[2]"},
      {"bad colour", [](json& j) { j["skins"][0]["primary"] = "red"; }, "field 'skins[0].primary' must be a colour"},
      {"multible outside a set", [](json& j) { j["pages"][0]["tiles"][1]["skinIndex"] = 1; },
       "a Multible skin outside a colour set"},
      {"set out of bounds", [](json& j) { j["pages"][0]["tiles"][0]["end"] = 9; }, "pages[0].tiles[0].end"},
      {"mixed set", [](json& j) { j["pages"][0]["tiles"][0]["end"] = 2; }, "not a Multible skin"},
      {"skin on no tile", [](json& j) { j["pages"][0]["tiles"].erase(3); }, "field 'skins[4]' is on no tile"},
      {"skin on two tiles", [](json& j) { j["pages"][0]["tiles"][3]["skinIndex"] = 3; }, "already shown by"},
      {"item index gap", [](json& j) { j["pages"][0]["tiles"][3]["itemIndex"] = 5; }, "3 is missing"},
      {"item index twice", [](json& j) { j["pages"][0]["tiles"][3]["itemIndex"] = 2; }, "repeats item index 2"},
      {"item 0 not the first set",
       [](json& j) {
         // Swaps the two item indices, so they stay unique and without a gap and only the rule
         // about item 0 is broken.
         j["pages"][0]["tiles"][0]["itemIndex"] = 1;
         j["pages"][0]["tiles"][1]["itemIndex"] = 0;
       },
       "item 0 must be the colour set that holds skins[0]"},
      {"no regular page", [](json& j) { j["pages"][0]["type"] = "Christmas"; }, "must hold a Regular page"},
      {"page type None", [](json& j) { j["pages"][0]["type"] = "None"; }, "pages[0].type"},
      {"no skins", [](json& j) { j["skins"] = json::array(); }, "field 'skins' must hold 1 to"},
      {"too many tiles on a page",
       [](json& j) {
         // Adds 30 tiles to the 4 present, making 34 against a limit of 30. The item indices carry
         // on from 4 to 33, so they leave no gap, but skin 2 is now repeated on many tiles; the
         // case therefore relies on the tile count being reported rather than the repeat.
         for (int i = 0; i < 30; ++i) j["pages"][0]["tiles"].push_back({{"itemIndex", 4 + i}, {"skinIndex", 2}});
       },
       "field 'pages[0].tiles' must hold 1 to 30"},
  };
  for (const Case& c : cases) {
    // Base parses its text again on each call, so no edit carries over into the next case.
    json j = Base();
    c.edit(j);
    // The edited data goes back to text, so each case passes through the whole parser. The name
    // given here must come back in the message, followed by a colon.
    const auto r = ParseSkinCatalogue(j.dump(), "scene/skins.json");
    // These checks don't stop the test, so one wrong case doesn't hide the results of those after
    // it.
    EXPECT_FALSE(r.settings) << c.what;
    EXPECT_NE(r.error.find("scene/skins.json: "), std::string::npos) << c.what << ": " << r.error;
    EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.what << ": " << r.error;
  }
}

}  // namespace
}  // namespace vorple
