// Well-formed UTF-8 and the first byte where it stops being so.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

TEST(Utf8, FindsTheFirstMalformedByte) {
  constexpr std::size_t ok = std::string_view::npos;
  const struct {
    std::string text;
    std::size_t bad;
  } cases[] = {
      {"", ok},
      {"plain ascii\n", ok},
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x8D \xF4\x8F\xBF\xBF", ok},  // 2, 3, 4 bytes, U+10FFFF
      {"Caf\xE9", 3},                                                      // Latin-1
      {"a\x80", 1},                                                        // a lone continuation
      {"\xC0\xAF", 0},                                                     // overlong '/'
      {"\xE0\x80\xAF", 0},                                                 // overlong, three bytes
      {"\xF0\x80\x80\xAF", 0},                                             // overlong, four bytes
      {"x\xED\xA0\x80", 1},                                                // a surrogate
      {"\xF4\x90\x80\x80", 0},                                             // past U+10FFFF
      {"\xF5\x80\x80\x80", 0},
      {"ab\xE2\x82", 2},  // cut short at the end
      {"\xE2\x28\xA1", 0},
      {std::string("a\0b", 3), ok},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstMalformedUtf8(c.text), c.bad) << testing::PrintToString(c.text);
    EXPECT_EQ(IsUtf8(c.text), c.bad == ok);
  }
}

}  // namespace
}  // namespace engine
