/*
 * Holds Printable to text that is fit for one terminal line: control characters and bytes that are
 * not valid UTF-8 come out as escapes, while whole letters pass unchanged. The table covers the
 * escaping, the tests after it the shortening to a limit, and the last one Quoted, which adds the
 * quotes.
 */
#include "platform/core/printable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sr {
namespace {

struct ShownCase {
  const char* name;
  std::string text;
  std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class PrintableText : public testing::TestWithParam<ShownCase> {};

TEST_P(PrintableText, ReachesTheTerminalAsOneLineOfPlainCharacters) {
  EXPECT_EQ(Printable(GetParam().text), GetParam().shown);
}

// Invalid sequences are escaped byte by byte: C0 AF is an overlong "/", and ED A0 80 encodes the
// surrogate U+D800. The Nul row passes its length, 3, because a plain literal would end at the
// zero byte.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableText,
    testing::ValuesIn(std::vector<ShownCase>{
        {"PlainPath", "/tmp/level 3.json", "/tmp/level 3.json"},
        {"Newline", "a\nb", "a\\nb"},
        {"ReturnAndTab", "a\r\tb", "a\\r\\tb"},
        {"TerminalEscape", "\x1b[2Jgone", "\\x1b[2Jgone"},
        {"Delete", "a\x7f", "a\\x7f"},
        {"Nul", std::string("a\0b", 3), "a\\x00b"},
        {"Letters", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8d\xbd", "caf\xc3\xa9 \xe6\x97\xa5\xf0\x9f\x8d\xbd"},
        // U+009B is a terminal's one-byte escape when written as UTF-8.
        {"ControlOfTheSecondBlock", "a\xc2\x9b" "b", "a\\xc2\\x9bb"},
        {"NotUtf8", "a\xff\xc3", "a\\xff\\xc3"},
        {"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
        {"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
    }),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST(Printable, ALongTextKeepsItsStartAndItsEnd) {
  const std::string path = "/home/player/" + std::string(300, 'x') + "/level.json";
  const std::string shown = Printable(path, 40);
  // The dots take 3 of the 40, leaving 18 characters from the start and 19 from the end.
  EXPECT_EQ(shown, "/home/player/xxxxx...xxxxxxxx/level.json");
  EXPECT_EQ(shown.size(), 40u);
}

TEST(Printable, TheLimitItselfIsShownWhole) {
  EXPECT_EQ(Printable(std::string(40, 'a'), 40), std::string(40, 'a'));
  EXPECT_EQ(Printable(std::string(41, 'a'), 40).size(), 40u);
}

// Escapes count as what they show, and a cut never splits a letter.
TEST(Printable, TheLimitCountsWhatIsShown) {
  // Each newline is shown as two characters, so the thousand of them count as 2000 against the
  // limit of 41.
  const std::string shown = Printable(std::string(1000, '\n') + "\xc3\xa9", 41);
  EXPECT_EQ(shown.substr(0, 4), "\\n\\n");
  EXPECT_EQ(shown.substr(shown.size() - 2), "\xc3\xa9");
  // Half of the two-byte letter would be invalid UTF-8 and show up as \xc3 or \xa9.
  EXPECT_EQ(shown.find("\\x"), std::string::npos) << shown;
}

TEST(Printable, AMegabyteOfAnythingIsAShortLine) {
  std::string garbage;
  for (int i = 0; i < 3'000'000; ++i) garbage += static_cast<char>(i * 7919);
  const std::string shown = Printable(garbage);
  // The size is in bytes, and a UTF-8 letter takes up to four.
  EXPECT_LE(shown.size(), 4 * kMostShown);
  // The cast matters where char is signed: bytes of letters, from 0x80 up, would compare as
  // negative.
  for (const char c : shown) EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20) << shown;
}

TEST(Quoted, PutsThePrintableTextInQuotes) {
  EXPECT_EQ(Quoted("two\nlines"), "\"two\\nlines\"");
}

}  // namespace
}  // namespace sr
