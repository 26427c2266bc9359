// The data-file reader: every refusal names the file and the field, numbers
// keep their type, range and rule, and what is not a small object of fields
// (too big, too deep, not JSON, not an object) is refused before any field
// is read.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "engine/services/JsonDataFile.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

using nlohmann::json;

// Each row becomes a one-field object, {"k": value}, read under the group "g", so the expected
// messages join the two as 'g.k'. The row's kind picks the reader method. The text and object
// reads take no rule, so their rows carry Any only to fill the column.
TEST(JsonDataFile, FieldsAreRefusedWithFileAndFieldNamed) {
  enum class Kind { Int, Float, Text, Object };
  struct Case {
    const char* value;  // the JSON text of field "g.k"
    Kind kind;
    FieldRule rule;
    const char* error;  // empty when the read succeeds
  };
  // The three large integers sit just past different limits: 2147483648 is one above the largest
  // 32-bit int, -2147483649 one below the smallest, and 18446744073709551615 is 2^64 - 1, which
  // would turn into -1 if it were narrowed to a signed type before the range check. 1e300 fits a
  // double but not a float. A whole number such as 2 is accepted as a float, while 2.5 is not
  // accepted as an int.
  const Case cases[] = {
      {"3", Kind::Int, FieldRule::Positive, ""},
      {"0", Kind::Int, FieldRule::NonNegative, ""},
      {"0", Kind::Int, FieldRule::Positive, "f.json: field 'g.k' must be greater than 0"},
      {"-1", Kind::Int, FieldRule::NonNegative, "f.json: field 'g.k' must not be negative"},
      {"2.5", Kind::Int, FieldRule::Any, "f.json: field 'g.k' must be a whole number"},
      {"\"3\"", Kind::Int, FieldRule::Any, "f.json: field 'g.k' must be a whole number"},
      {"2147483648", Kind::Int, FieldRule::Any, "f.json: field 'g.k' is out of range"},
      {"-2147483649", Kind::Int, FieldRule::Any, "f.json: field 'g.k' is out of range"},
      {"18446744073709551615", Kind::Int, FieldRule::Any, "f.json: field 'g.k' is out of range"},
      {"2", Kind::Float, FieldRule::Positive, ""},
      {"0.0", Kind::Float, FieldRule::NonNegative, ""},
      {"0.0", Kind::Float, FieldRule::Positive, "f.json: field 'g.k' must be greater than 0"},
      {"-0.5", Kind::Float, FieldRule::NonNegative, "f.json: field 'g.k' must not be negative"},
      {"1e300", Kind::Float, FieldRule::Any, "f.json: field 'g.k' is out of range"},
      {"true", Kind::Float, FieldRule::Any, "f.json: field 'g.k' must be a number"},
      {"\"x\"", Kind::Text, FieldRule::Any, ""},
      {"7", Kind::Text, FieldRule::Any, "f.json: field 'g.k' must be a text"},
      {"{}", Kind::Object, FieldRule::Any, ""},
      {"[]", Kind::Object, FieldRule::Any, "f.json: field 'g.k' must be an object"},
  };
  for (const Case& c : cases) {
    const json obj = json::parse(std::string("{\"k\": ") + c.value + "}");
    // A new reader for each row, because a reader holds on to its first failure and would report
    // it for the rows after it.
    JsonFieldReader r("f.json");
    int i = 0;
    float f = 0;
    std::string t;
    bool ok = false;
    switch (c.kind) {
      case Kind::Int: ok = r.Int(obj, "g", "k", i, c.rule); break;
      case Kind::Float: ok = r.Float(obj, "g", "k", f, c.rule); break;
      case Kind::Text: ok = r.Text(obj, "g", "k", t); break;
      case Kind::Object: ok = r.Object(obj, "g", "k") != nullptr; break;
    }
    // An empty expected text means the read must succeed. The next check then also proves that a
    // successful read leaves the error empty.
    EXPECT_EQ(ok, c.error[0] == '\0') << c.value;
    EXPECT_EQ(r.Error(), c.error) << c.value;
  }
}

TEST(JsonDataFile, MissingFieldsRangesAndTheFirstFailureKept) {
  const json obj = json::parse(R"({"n": 40, "x": 5.0})");
  JsonFieldReader r("f.json");
  int n = 0;
  float x = 0;
  // With an empty group the message names the bare key, 'absent', with no dot in front.
  EXPECT_FALSE(r.Int(obj, "", "absent", n));
  EXPECT_EQ(r.Error(), "f.json: field 'absent' is missing");
  EXPECT_FALSE(r.IntIn(obj, "g", "n", n, 8, 32));
  EXPECT_EQ(r.Error(), "f.json: field 'absent' is missing") << "the first failure is the one reported";
  EXPECT_EQ(n, 0) << "a refused value is not written";

  // The range message needs a reader that has not failed yet; the one above still reports
  // 'absent'.
  JsonFieldReader limits("f.json");
  EXPECT_FALSE(limits.IntIn(obj, "g", "n", n, 8, 32));
  EXPECT_EQ(limits.Error(), "f.json: field 'g.n' must lie in [8, 32]");
  JsonFieldReader capped("f.json");
  // The last argument caps the value: 5.0 is above 4.0. Unlike IntIn and FloatIn, the message does
  // not spell out the limit.
  EXPECT_FALSE(capped.Float(obj, "", "x", x, FieldRule::Any, 4.0));
  EXPECT_EQ(capped.Error(), "f.json: field 'x' is out of range");
  // JSON text cannot spell infinity or NaN, so the object is built in memory. NaN needs its own
  // case because every ordered comparison with it is false: a test for "too small or too large"
  // alone would let it through.
  for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    JsonFieldReader nonFinite("f.json");
    EXPECT_FALSE(nonFinite.Float(json{{"x", bad}}, "", "x", x)) << bad;
    EXPECT_EQ(nonFinite.Error(), "f.json: field 'x' is out of range");
  }
  JsonFieldReader floatLimits("f.json");
  EXPECT_FALSE(floatLimits.FloatIn(obj, "", "x", x, 0.5, 4.5));
  EXPECT_EQ(floatLimits.Error(), "f.json: field 'x' must lie in [0.5, 4.5]");
  JsonFieldReader pair("f.json");
  // Equal ends are a valid pair. Only a low end above the high one is refused, and the message
  // blames the high field.
  EXPECT_TRUE(pair.MinMax("g", "lo", 3, "hi", 3));
  EXPECT_FALSE(pair.MinMax("g", "lo", 4, "hi", 3));
  EXPECT_EQ(pair.Error(), "f.json: field 'g.hi' must not be less than 'g.lo'");
  JsonFieldReader list("f.json");
  EXPECT_FALSE(list.List(json::parse(R"({"l": [1, 2, 3]})"), "", "l", 2));
  EXPECT_EQ(list.Error(), "f.json: field 'l' holds more than 2 entries");

  // Both ends of a range are included, so [5.0, 5.0] accepts exactly 5.0. One reader serves all
  // three reads here, which shows that successes leave no failure behind.
  JsonFieldReader fine("f.json");
  EXPECT_TRUE(fine.FloatIn(obj, "", "x", x, 5.0, 5.0));
  EXPECT_TRUE(fine.IntIn(obj, "g", "n", n, 8, 64) && fine.Float(obj, "", "x", x));
  EXPECT_EQ(n, 40);
  EXPECT_EQ(x, 5.0f);
  EXPECT_FALSE(fine.Failed());
}

TEST(JsonDataFile, OnlyASmallObjectIsAccepted) {
  struct Case {
    std::string text;
    const char* error;
  };
  // Depth counts every open object or array: {"a": [[1]]} is three levels and passes, four
  // brackets are one too many. Those four are also an array at the top level, yet the depth is
  // what gets reported. 1e999 is well formed but overflows a double, so it counts as invalid. A
  // key may recur in separate objects, as 'k' does in the last row. Texts holding a NUL are given
  // a length, since a string made from a bare literal would end at the NUL.
  const Case cases[] = {
      {R"({"a": [[1]]})", ""},
      {std::string(4, '[') + std::string(4, ']'), "d.json: nested deeper than 3 levels"},
      {"{\"a\": " + std::string(100000, '[') + std::string(100000, ']') + "}", "d.json: nested deeper than 3 levels"},
      {"{", "d.json: not valid JSON"},
      {R"({"a": 1e999})", "d.json: not valid JSON"},
      {"", "d.json: not valid JSON"},
      {"[1, 2]", "d.json: the top level must be an object"},
      {"3", "d.json: the top level must be an object"},
      // The parser stops at a NUL and keeps the last of two equal keys:
      // both would let a file mean something other than what it shows.
      {std::string("{\"a\": 1}\0{\"a\": 2}", 17), "d.json: holds a NUL byte at offset 8"},
      {std::string("{\"a\": \"x\0y\"}", 13), "d.json: holds a NUL byte at offset 8"},
      {R"({"a": 1, "b": 2, "a": 3})", "d.json: key 'a' appears twice in one object"},
      {R"({"g": {"k": 1, "k": 1}})", "d.json: key 'k' appears twice in one object"},
      {R"({"g": [{"k": 1}, {"k": 2}], "k": 3})", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto root = ParseDataObject(c.text, "d.json", error, 3);
    // The label is cut to 20 characters because one row holds 200,000 brackets.
    EXPECT_EQ(root.has_value(), c.error[0] == '\0') << c.text.substr(0, 20);
    EXPECT_EQ(error, c.error) << c.text.substr(0, 20);
  }
}

TEST(JsonDataFile, FilesAreReadUpToTheCap) {
  testing_support::ScratchDir dir;
  const std::string file = (dir / "data.json").string();
  // The unnamed stream closes at the end of this statement, so the bytes are on file before the
  // first read.
  std::ofstream(file) << "{\"a\": 1}";  // 8 bytes
  std::string error;
  // The cap is inclusive: 8 bytes pass a cap of 8 and fail a cap of 7. The fallback "none" turns a
  // refused read into a plain mismatch.
  EXPECT_EQ(ReadDataFile(file, error, 8).value_or("none"), "{\"a\": 1}");
  EXPECT_FALSE(ReadDataFile(file, error, 7));
  EXPECT_EQ(error, file + ": is larger than 7 bytes");
  EXPECT_FALSE(ReadDataFile((dir / "absent.json").string(), error));
  EXPECT_EQ(error, (dir / "absent.json").string() + ": cannot be read");
  EXPECT_FALSE(ReadDataFile(dir.Path().string(), error)) << "a folder is not a data file";
}

}  // namespace
}  // namespace engine
