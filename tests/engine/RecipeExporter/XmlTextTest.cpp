#include <gtest/gtest.h>

#include "engine/RecipeExporter/XmlText.h"

namespace tessaro {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

std::string escaped(std::string_view text) {
  std::string out;
  escapeXml(text, out, false);
  return out;
}

// Each maximal subpart of an ill-formed sequence becomes one U+FFFD, as the Unicode standard
// recommends (chapter 3, "U+FFFD Substitution of Maximal Subparts").
TEST(XmlText, ReplacesEachMaximalSubpartOfIllFormedUtf8) {
  const std::string r = kReplacement;
  const struct {
    std::string_view text;
    std::string written;
  } cases[] = {
      // The standard's worked example.
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       "a" + r + r + r + "b" + r + "c" + r + r + "d"},
      // Overlong forms: no byte starts a longer sequence.
      {"\xC0\xAF", r + r},
      {"\xC1\xBF", r + r},
      {"\xE0\x80\xAF", r + r + r},
      {"\xE0\x9F\xBF", r + r + r},
      {"\xF0\x80\x80\xAF", r + r + r + r},
      {"\xF0\x8F\xBF\xBF", r + r + r + r},
      // Surrogates.
      {"\xED\xA0\x80", r + r + r},
      {"\xED\xBF\xBF", r + r + r},
      // Above U+10FFFF, and bytes that never start a sequence.
      {"\xF4\x90\x80\x80", r + r + r + r},
      {"\xF5\x80\x80\x80", r + r + r + r},
      {"\xF8\x88\x80\x80\x80", r + r + r + r + r},
      {"\xFE\xFF", r + r},
      // Stray continuation bytes.
      {"\x80", r},
      {"x\xBF\xBFy", "x" + r + r + "y"},
      // Sequences cut short, by the end or by another character, which stays.
      {"\xC3", r},
      {"\xE2\x82", r},
      {"\xF0\x9F\x98", r},
      {"\xEF\xBF", r},
      {"\xF0\x9F\x98<", r + "&lt;"},
      {"\xE2\x82\xE2\x82\xAC", r + "\xE2\x82\xAC"},
      {"\xF4\x8F\xBF\xC3\xA9", r + "\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(escaped(c.text), c.written);
  }
}

TEST(XmlText, KeepsWellFormedUtf8ByteForByte) {
  for (const std::string_view text : {
           "\xC2\x80\xC3\xA9\xDF\xBF",          // U+0080, é, U+07FF
           "\xE0\xA0\x80\xE2\x82\xAC",          // U+0800, €
           "\xED\x9F\xBF\xEE\x80\x80",          // U+D7FF and U+E000 around the surrogates
           "\xEF\xBF\xBD\xEF\xB7\x90",          // U+FFFD, and U+FDD0, which XML allows
           "\xF0\x90\x80\x80\xF0\x9F\x98\x80",  // U+10000, U+1F600
           "\xF3\xBF\xBF\xBF\xF4\x8F\xBF\xBF",  // U+FFFFF, U+10FFFF
       }) {
    EXPECT_EQ(escaped(text), text);
  }
}

TEST(XmlText, WritesABlankForWhatXmlCannotHold) {
  EXPECT_EQ(escaped("a\x01\x1f\xEF\xBF\xBE\xEF\xBF\xBF"
                    "b"),
            "a    b");
  EXPECT_EQ(escaped("&<>\"'\\"), "&amp;&lt;&gt;&quot;&apos;\\");
}

// A parser would read them raw in an attribute as blanks, and a lone carriage return anywhere as a
// line feed.
TEST(XmlText, WritesTabsAndLineEndsAsCharacterReferences) {
  EXPECT_EQ(escaped("\ta\tb\nc\r\nd\re\n"), "&#9;a&#9;b&#10;c&#13;&#10;d&#13;e&#10;");
  std::string out = "kept ";
  escapeXml("\\\t", out, true);
  EXPECT_EQ(out, "kept /&#9;");
}

}  // namespace
}  // namespace tessaro
