/*
 * Checks the limits on JSON input at three stages: parsing text, reading a file, and taking a
 * number out of a parsed value. Tables pair an input with the exact error expected, where an empty
 * error means success. The file and number tests also check that a result comes back exactly when
 * there is no error.
 */
#include "core/json_read.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace ps::json_read {
namespace {

using nlohmann::json;

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
// Wraps 1 in one object per level, from the inside out: depth 2 gives {"a": {"a": 1}}.
std::string NestedObjects(int depth) {
  std::string s = "1";
  for (int i = 0; i < depth; ++i) s = "{\"a\": " + s + "}";
  return s;
}

TEST(JsonRead, TextPastTheSizeOrDepthLimitIsRefused) {
  struct Case {
    const char* what;
    std::string text;
    std::string error;  // empty: parsed
  };
  // With the limit at 16, 16 levels pass and 17 fail, arrays and objects alike. In the string case
  // the escaped quote must not end the string, or the 40 braces after it would count as nesting.
  // The size cases pad a valid 1 with spaces, so nothing but the length can refuse them.
  const Case cases[] = {
      {"150000 arrays deep", Nested(150000), "nested deeper than 16"},
      {"at the depth limit", Nested(kMaxDepth), ""},
      {"one past it", Nested(kMaxDepth + 1), "nested deeper than 16"},
      {"objects count too", NestedObjects(kMaxDepth + 1), "nested deeper than 16"},
      {"objects at the limit", NestedObjects(kMaxDepth), ""},
      {"brackets in a string are text",
       "{\"a\": \"" + std::string(40, '[') + "\\\"" + std::string(40, '{') + "\"}", ""},
      {"at the size cap", "1" + std::string(kMaxBytes - 1, ' '), ""},
      {"one byte over", "1" + std::string(kMaxBytes, ' '), "larger than 1048576 bytes"},
      {"not JSON", "{\"a\": ", "not valid JSON"},
      {"a number too large for a double", "1e400", "not valid JSON"},
  };
  for (const Case& c : cases) {
    Parsed p = Parse(c.text);
    EXPECT_EQ(p.error, c.error) << c.what;
  }
  EXPECT_EQ(Parse("{\"a\": {\"b\": [1, 2]}}").value["a"]["b"][1], 2);
}

TEST(JsonRead, AFileOverTheCapIsRefusedAMissingOneCannotBeRead) {
  // The process id in the name keeps test processes running at once out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("parkshift-json-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    std::size_t bytes;
    std::string error;
  };
  for (const Case& c : {Case{kMaxBytes, ""}, Case{kMaxBytes + 1, "larger than 1048576 bytes"},
                        Case{64 * kMaxBytes, "larger than 1048576 bytes"}}) {
    const std::string path = (dir / "big.json").string();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // ReadFile opens it. Blanks will do, as ReadFile does not parse.
    std::ofstream(path, std::ios::binary) << std::string(c.bytes, ' ');
    std::string error;
    std::optional<std::string> text = ReadFile(path, &error);
    EXPECT_EQ(error, c.error) << c.bytes;
    EXPECT_EQ(text.has_value(), c.error.empty()) << c.bytes;
    if (text) {
      EXPECT_EQ(text->size(), c.bytes);
    }
  }
  std::string error;
  EXPECT_FALSE(ReadFile((dir / "none.json").string(), &error));
  EXPECT_EQ(error, "cannot be read");
  std::filesystem::remove_all(dir);
}

TEST(JsonRead, NumbersOutsideTheirRangeAreRefusedNotClampedOrWrapped) {
  const Range metres{-1000, 1000};
  struct Case {
    json value;
    std::string why;  // empty: read
  };
  // Both ends of the range are included. 4294967301 is 2^32 + 5, far outside it, though its low 32
  // bits alone would read as 5. NaN compares false with both bounds, so asking only whether it is
  // below or above them would let it through.
  const Case numbers[] = {
      {json(1000), ""},
      {json(-1000.0), ""},
      {json(2.5), ""},
      {json(1000.001), "expected a number from -1000 to 1000"},
      {json(1e308), "expected a number from -1000 to 1000"},
      {json(-1e308), "expected a number from -1000 to 1000"},
      {json(INFINITY), "expected a number from -1000 to 1000"},
      {json(NAN), "expected a number from -1000 to 1000"},
      {json(4294967301u), "expected a number from -1000 to 1000"},
      {json("5"), "expected a number"},
      {json(true), "expected a number"},
      {json(nullptr), "expected a number"},
  };
  for (const Case& c : numbers) {
    std::string why;
    std::optional<float> v = Float(c.value, metres, &why);
    EXPECT_EQ(why, c.why) << c.value.dump();
    EXPECT_EQ(v.has_value(), c.why.empty()) << c.value.dump();
    if (v) {
      EXPECT_EQ(*v, c.value.get<float>());
    }
  }
  const IntRange level{1, 99};
  // Wrapping would disguise the large values: 4294967301 and -4294967291 both leave 5 in their low
  // 32 bits, 2^64 - 1 would read as -1, and 2^64 + 5 would become 5. The value 5.0 is refused
  // although it is whole, because it is held as a floating-point number.
  const Case integers[] = {
      {json(5), ""},
      {json(99u), ""},
      {json(4294967301u), "expected an integer from 1 to 99"},
      {json::parse("18446744073709551615"), "expected an integer from 1 to 99"},
      {json::parse("18446744073709551621"), "expected an integer from 1 to 99"},
      {json(-4294967291LL), "expected an integer from 1 to 99"},
      {json(0), "expected an integer from 1 to 99"},
      {json(5.0), "expected an integer from 1 to 99"},
      {json("5"), "expected an integer from 1 to 99"},
  };
  for (const Case& c : integers) {
    std::string why;
    std::optional<std::int64_t> v = Integer(c.value, level, &why);
    EXPECT_EQ(why, c.why) << c.value.dump();
    EXPECT_EQ(v.has_value(), c.why.empty()) << c.value.dump();
    if (v) {
      EXPECT_EQ(*v, c.value.get<std::int64_t>());
    }
  }
}

}  // namespace
}  // namespace ps::json_read
