// Base64: the RFC 4648 vectors both ways, whitespace skipped, and every
// malformed text refused whole without touching what was decoded before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/Base64.h"

namespace engine {
namespace {

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(Base64, Rfc4648VectorsBothWays) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded);
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(Base64Decode(encoded, out)) << encoded;
    EXPECT_EQ(Text(out), plain);
  }
  // Every byte value survives, the two characters past the letters included.
  std::vector<std::uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<std::uint8_t>(255 - i);
  std::vector<std::uint8_t> back;
  const std::string encoded = Base64Encode(all);
  EXPECT_NE(encoded.find('+'), std::string::npos);
  EXPECT_NE(encoded.find('/'), std::string::npos);
  ASSERT_TRUE(Base64Decode(encoded, back));
  EXPECT_EQ(back, all);
}

TEST(Base64, DecodingSkipsWhitespaceAndRefusesTheRest) {
  struct Case {
    const char* text;
    const char* decoded;  // nullptr: refused
  };
  const Case cases[] = {
      {"Zm9v\r\nYmFy", "foobar"},
      {" Zm 8= \t", "fo"},
      {"Zg=\n=", "f"},
      {"Zg", nullptr},         // not a multiple of four
      {"Zg=", nullptr},        // padding that does not close the group
      {"Zm9vY", nullptr},
      {"Z===", nullptr},       // three '='
      {"====", nullptr},
      {"Zg===", nullptr},
      {"Zg==Zg==", nullptr},   // '=' only at the end
      {"Zm=v", nullptr},
      {"Zm8=\n", "fo"},
      {"Zm8=A", nullptr},
      {"-_8=", nullptr},       // the URL-safe alphabet is not ours
      {"Zm*v", nullptr},
      {"Zm9v\x80", nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out = {'x'};  // earlier bytes stay as they were
    const bool ok = Base64Decode(c.text, out);
    EXPECT_EQ(ok, c.decoded != nullptr) << "'" << c.text << "'";
    EXPECT_EQ(Text(out), c.decoded ? std::string("x") + c.decoded : std::string("x")) << c.text;
  }
  std::vector<std::uint8_t> out;
  EXPECT_FALSE(Base64Decode(std::string_view("Zm\0v", 4), out)) << "a NUL inside is refused";
}

}  // namespace
}  // namespace engine
