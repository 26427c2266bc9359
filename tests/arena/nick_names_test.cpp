// The shipped AI nickname list: enough names for a lively roster, none cut
// short on screen (names past 16 characters are truncated), no repeats.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "match/Values.h"

TEST(NickNames, ShippedListIsLongUniqueAndFitsTheLabel) {
  std::ifstream in(std::string(VORPLE_SOURCE_DIR) + "/assets/text/nickNames.txt", std::ios::binary);
  ASSERT_TRUE(in) << "assets/text/nickNames.txt is missing";
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto names = vorple::Values::SplitNames(text);
  EXPECT_GE(names.size(), 200u);
  std::set<std::string> seen;
  for (const std::string& n : names) {
    EXPECT_LE(n.size(), 16u) << n;
    EXPECT_EQ(n.find_first_of(" \t"), std::string::npos) << "stray blank in '" << n << "'";
    EXPECT_TRUE(seen.insert(n).second) << "repeated: " << n;
    EXPECT_NE(n, std::string(vorple::kProductName)) << "the title is drawn separately";
  }
}
