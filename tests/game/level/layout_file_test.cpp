/*
 * Checks the writing and reading of level layouts as JSON files. Both calls return an empty string
 * on success and otherwise one sentence naming the file, so most tests compare that text whole.
 * Good layouts go through write and read and must come back equal; bad ones are tried from a
 * table, and the caller's layout must survive them. The remaining tests sit on or just past the
 * limits for size, item count, nesting and number ranges, or hand the reader a path that is no
 * ordinary file.
 */
#include "game/level/layout_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/level/spawner.h"
#include "level_test_support.h"
#include "platform/testing/scratch_folder.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

class LayoutFile : public testing::Test {
 protected:

  // The unnamed stream closes at the end of its statement, so the text is in the file before the
  // path is returned. The name is fixed, so a second call in one test replaces the first file.
  std::string Write(const std::string& text) {
    const std::string path = (dir / "level.json").string();
    std::ofstream(path) << text;
    return path;
  }

  // Must stay above dir, which is initialised from it; members are built in the order they are
  // declared.
  const ScratchFolder scratch_{"layout"};
  const fs::path dir = scratch_.path();
};

// The comparison is exact, floats included, so the writer has to put down enough digits to bring
// back the same float. The file name is the same for each seed, which also shows that writing
// replaces an older file.
TEST_F(LayoutFile, GeneratedLayoutsComeBackIdentical) {
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TestWorld w(seed);
    Spawner& spawner = w->CreateObject("Spawner").AddComponent<Spawner>();
    const SpawnData layout = spawner.GenerateNewSpawnData(14, 5, 2);
    const std::string path = (dir / "round.json").string();
    ASSERT_EQ(WriteLayoutFile(path, layout), "");
    SpawnData back;
    // The second argument is the number of templates, so 3 allows objectIndex 0 to 2.
    ASSERT_EQ(ReadLayoutFile(path, 3, back), "");
    EXPECT_EQ(Items(back), Items(layout));
  }
}

// Pins the text byte for byte: keys in alphabetical order, one item to a line, and 4.13f written
// as 4.13 rather than with the digits a widened float would show. Changing the layout of the text
// breaks this test even if the files still read back.
TEST_F(LayoutFile, WritesOneReadableItemPerLine) {
  const SpawnData layout{std::make_shared<const std::vector<ItemData>>(
      std::vector<ItemData>{{{4.13f, 0, 10}, 0, 0, -9, -9, GateType::Adder},
                            {{-4.13f, 0, 12.5f}, 180, 0, 6, 2, GateType::Divider}})};
  const std::string path = (dir / "two.json").string();
  ASSERT_EQ(WriteLayoutFile(path, layout), "");
  std::ifstream in(path);
  // Stream buffer iterators keep the spaces and line ends that >> would skip; the empty braces
  // make the end iterator.
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text,
            "[\n"
            "  {\"modifier\":-9,\"modifierType\":\"Adder\",\"objectIndex\":0,\"pos\":[4.13,0.0,"
            "10.0],\"rotation\":0.0,\"value\":-9},\n"
            "  {\"modifier\":2,\"modifierType\":\"Divider\",\"objectIndex\":0,\"pos\":[-4.13,0.0,"
            "12.5],\"rotation\":180.0,\"value\":6}\n"
            "]\n");
  // No ".partial" neighbour may be left once the write has succeeded.
  EXPECT_FALSE(fs::exists(path + ".partial"));
}

TEST_F(LayoutFile, EmptyLayoutRoundTrips) {
  const std::string path = (dir / "empty.json").string();
  ASSERT_EQ(WriteLayoutFile(path, SpawnData{}), "");
  SpawnData back;
  ASSERT_EQ(ReadLayoutFile(path, 3, back), "");
  // An empty list reads as a vector with nothing in it, not as a null pointer; the assertion also
  // guards the dereference on the next line.
  ASSERT_TRUE(back.items);
  EXPECT_TRUE(back.items->empty());
}

// The number 1 stands for Multiplier, the same as its name would.
TEST_F(LayoutFile, TypeMayBeGivenByItsNumber) {
  const std::string path = Write(
      R"([{"pos":[1,2,3],"rotation":90,"objectIndex":1,"value":4,"modifier":5,"modifierType":1}])");
  SpawnData back;
  ASSERT_EQ(ReadLayoutFile(path, 3, back), "");
  EXPECT_EQ(Items(back), (std::vector<ItemData>{{{1, 2, 3}, 90, 1, 4, 5, GateType::Multiplier}}));
}

// The item with objectIndex 3 omits modifier and modifierType, reads as 0 and Adder, and is
// written without them again. The one with index 9 has 2 and Divider, which would be lost if left
// out, so they are written. With index 0 the same omission is an error, as the table of bad files
// shows.
TEST_F(LayoutFile, PiecesPastTheGeneratorsNeedNoGateFieldsAndAreWrittenWithout) {
  const std::string path = Write(
      R"([{"pos":[1.6,0,20],"rotation":0,"objectIndex":3,"value":8},)"
      R"( {"pos":[0,0,30],"rotation":0,"objectIndex":9,"value":0,"modifier":2,"modifierType":"Divider"}])");
  SpawnData back;
  ASSERT_EQ(ReadLayoutFile(path, 10, back), "");
  const std::vector<ItemData> expected{{{1.6f, 0, 20}, 0, 3, 8, 0, GateType::Adder},
                                       {{0, 0, 30}, 0, 9, 0, 2, GateType::Divider}};
  ASSERT_EQ(Items(back), expected);
  const std::string again = (dir / "again.json").string();
  ASSERT_EQ(WriteLayoutFile(again, back), "");
  std::ifstream in(again);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text,
            "[\n"
            "  {\"objectIndex\":3,\"pos\":[1.6,0.0,20.0],\"rotation\":0.0,\"value\":8},\n"
            "  {\"modifier\":2,\"modifierType\":\"Divider\",\"objectIndex\":9,\"pos\":[0.0,0.0,"
            "30.0],\"rotation\":0.0,\"value\":0}\n"
            "]\n");
  // Reading the rewritten file shows that the shortened form loses nothing.
  SpawnData twice;
  ASSERT_EQ(ReadLayoutFile(again, 10, twice), "");
  EXPECT_EQ(Items(twice), expected);
}

struct BadFileCase {
  const char* name;
  std::string text;
  // Joined straight onto the closing quote of the path, so each text starts with its own space or
  // comma.
  std::string error;  // after the file's name
};

class LayoutFileError : public LayoutFile, public testing::WithParamInterface<BadFileCase> {};

// A good item's fields, written out with one of them left out.
std::string Item(const std::string& skip = "") {
  const std::pair<const char*, const char*> fields[] = {
      {"pos", "[0,0,10]"}, {"rotation", "0"}, {"objectIndex", "0"},
      {"value", "6"},      {"modifier", "6"}, {"modifierType", "\"Adder\""}};
  std::string item;
  // The brace or comma is chosen by whether anything has been written yet, not by position, so
  // leaving out "pos" still gives a proper object that starts at "rotation". The default skip
  // matches no key and keeps the six fields.
  for (const auto& [key, value] : fields) {
    if (key == skip) continue;
    item += (item.empty() ? "{\"" : ",\"") + std::string(key) + "\":" + value;
  }
  return item + "}";
}

// This text is 91 bytes long. With the "[" before it, the NUL in the table of bad files is byte
// 93, so a change to the fields in Item moves that number.
const std::string kGood = Item();

TEST_P(LayoutFileError, IsOneSentenceNamingTheFileAndTheItem) {
  const auto& c = GetParam();
  const std::string path = Write(c.text);
  // An empty but non-null vector. The check below compares pointers, so even swapping in another
  // empty vector would count as touching the layout.
  const auto kept = std::make_shared<const std::vector<ItemData>>();
  SpawnData out{kept};
  EXPECT_EQ(ReadLayoutFile(path, 10, out), "Layout file \"" + path + "\"" + c.error) << c.text;
  EXPECT_EQ(out.items, kept) << "a bad file must leave the layout untouched";
}

// Several cases fix which complaint wins. 1e999 is too big for a double and is refused as not
// finite, even in an item that also lacks fields; 1e300 is a finite double and falls to the range
// check. 3000000000 fails as an int before the limit of 100 is looked at. A misspelt "modifer" is
// named instead of the missing "modifier". In the nesting case the list, the item and "pos" make
// three levels, and the inner [0] is the fourth.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFileError,
    testing::Values(
        BadFileCase{"NotJson", "this is no layout",
                    " is not valid JSON (parse error at line 1, column 2: syntax error while "
                    "parsing value - invalid literal; last read: 'th')."},
        BadFileCase{"Truncated", "[" + kGood + "\n",
                    " is not valid JSON (parse error at line 2, column 1: syntax error while "
                    "parsing array - unexpected end of input; expected ']')."},
        BadFileCase{"NotAList", "{\"items\": []}", " does not hold a list of items."},
        BadFileCase{"ItemNotObject", "[" + kGood + ", 3]",
                    ", item 2: it is not an object with the item's fields."},
        BadFileCase{"NoPos", "[" + Item("pos") + "]", ", item 1: the field \"pos\" is missing."},
        BadFileCase{"NoRotation", "[" + Item("rotation") + "]",
                    ", item 1: the field \"rotation\" is missing."},
        BadFileCase{"NoValue", "[" + kGood + "," + Item("value") + "]",
                    ", item 2: the field \"value\" is missing."},
        BadFileCase{"NoModifier", "[" + Item("modifier") + "]",
                    ", item 1: the field \"modifier\" is missing."},
        BadFileCase{"NoType", "[" + Item("modifierType") + "]",
                    ", item 1: the field \"modifierType\" is missing."},
        BadFileCase{"NoIndex", "[" + Item("objectIndex") + "]",
                    ", item 1: the field \"objectIndex\" is missing."},
        BadFileCase{
            "IndexTooHigh",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":10,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: \"objectIndex\" is 10, outside the templates 0 to 9."},
        BadFileCase{
            "IndexNegative",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":-1,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: \"objectIndex\" is -1, outside the templates 0 to 9."},
        BadFileCase{
            "HugeNumber",
            R"([{"pos":[0,0,1e999],"rotation":0,"objectIndex":0,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: the number 1e999 is not finite."},
        BadFileCase{"HugeNumberLater",
                    "[" + kGood + R"(,{"pos":[0,0,1],"rotation":-1e999,"objectIndex":0}])",
                    ", item 2: the number -1e999 is not finite."},
        BadFileCase{
            "BeyondFloat",
            R"([{"pos":[0,0,1],"rotation":1e300,"objectIndex":0,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: \"rotation\" is 1e+300, outside -720 to 720."},
        BadFileCase{
            "FarAlongTheTrack",
            R"([{"pos":[0,0,2e38],"rotation":0,"objectIndex":0,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: \"pos\" z is 2e+38, outside -100 to 2000."},
        BadFileCase{
            "FarToTheSide",
            "[" + kGood + R"(,{"pos":[1e9,0,1],"rotation":0,"objectIndex":0,"value":1,"modifier":1,"modifierType":0}])",
            ", item 2: \"pos\" x is 1000000000, outside -50 to 50."},
        BadFileCase{
            "HighAbove",
            R"([{"pos":[0,-60,1],"rotation":0,"objectIndex":0,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: \"pos\" y is -60, outside -50 to 50."},
        BadFileCase{
            "YawManyTurns",
            R"([{"pos":[0,0,1],"rotation":-7200,"objectIndex":0,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: \"rotation\" is -7200, outside -720 to 720."},
        BadFileCase{
            "GateOfAMillionPlates",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":0,"value":1000000,"modifier":1000000,"modifierType":0}])",
            ", item 1: \"value\" is 1000000, outside -100 to 100."},
        BadFileCase{
            "ModifierBeyondTheLimit",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":0,"value":1,"modifier":-101,"modifierType":0}])",
            ", item 1: \"modifier\" is -101, outside -100 to 100."},
        BadFileCase{
            "ShortPos",
            R"([{"pos":[0,1],"rotation":0,"objectIndex":0,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: \"pos\" is not a list of three numbers."},
        BadFileCase{
            "FractionalValue",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":0,"value":1.5,"modifier":1,"modifierType":0}])",
            ", item 1: \"value\" is not a whole number in the range of an int."},
        BadFileCase{
            "ValueBeyondInt",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":0,"value":1,"modifier":3000000000,"modifierType":0}])",
            ", item 1: \"modifier\" is not a whole number in the range of an int."},
        BadFileCase{
            "TextValue",
            R"([{"pos":[0,0,1],"rotation":"left","objectIndex":0,"value":1,"modifier":1,"modifierType":0}])",
            ", item 1: \"rotation\" is not a number."},
        BadFileCase{"PieceWithoutValue", R"([{"pos":[0,0,1],"rotation":0,"objectIndex":3}])",
                    ", item 1: the field \"value\" is missing."},
        BadFileCase{
            "PieceWithUnknownType",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":3,"value":1,"modifierType":"Doubler"}])",
            ", item 1: \"modifierType\" is not \"Adder\", \"Multiplier\" or \"Divider\" (or 0, 1, "
            "2)."},
        BadFileCase{
            "UnknownType",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":0,"value":1,"modifier":1,"modifierType":"Doubler"}])",
            ", item 1: \"modifierType\" is not \"Adder\", \"Multiplier\" or \"Divider\" (or 0, 1, "
            "2)."},
        // What a lenient reader would take without a word.
        BadFileCase{
            "MisspeltField",
            R"([{"pos":[0,0,1],"rotation":0,"objectIndex":0,"value":1,"modifer":1,"modifierType":0}])",
            ", item 1: the field \"modifer\" is not one an item has."},
        BadFileCase{
            "FieldTwice",
            "[" + kGood + R"(,{"pos":[0,0,1],"rotation":0,"objectIndex":0,"value":1,"value":-9,"modifier":1,"modifierType":0}])",
            ", item 2: the key \"value\" appears twice."},
        BadFileCase{"BytesAfterANul", std::string("[") + kGood + std::string(1, '\0') + ",{}]",
                    " holds a NUL byte at byte 93."},
        BadFileCase{"PositionInAList",
                    R"([{"pos":[[0],0,1],"rotation":0,"objectIndex":0,"value":1}])",
                    " nests lists and objects deeper than 3."}),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

// Every limit takes the number on it; the table of bad files has those past them.
TEST_F(LayoutFile, NumbersOnTheirLimitsRead) {
  // The first item sits on the lower limits and the second on the upper ones. The second also
  // omits its type and reads as Adder.
  const std::string path = Write(
      R"([{"pos":[-50,-50,-100],"rotation":-720,"objectIndex":0,"value":-100,"modifier":-100,"modifierType":0},)"
      R"( {"pos":[50,50,2000],"rotation":720,"objectIndex":3,"value":100,"modifier":100}])");
  SpawnData back;
  ASSERT_EQ(ReadLayoutFile(path, 10, back), "");
  EXPECT_EQ(Items(back),
            (std::vector<ItemData>{{{-50, -50, -100}, -720, 0, -100, -100, GateType::Adder},
                                   {{50, 50, 2000}, 720, 3, 100, 100, GateType::Adder}}));
}

// A file of nothing but opening brackets is refused at the fourth, before it is held.
TEST_F(LayoutFile, AFileOfNestedBracketsStopsAtOnce) {
  // Exactly the largest size allowed, so the size check lets it through and the nesting check has
  // to stop it.
  const std::string path = Write(std::string(kMostLayoutFileBytes, '['));
  SpawnData out;
  EXPECT_EQ(ReadLayoutFile(path, 3, out),
            "Layout file \"" + path + "\" nests lists and objects deeper than 3.");
}

// The parser quotes what it stopped at: a line's worth of it, without its control characters.
TEST_F(LayoutFile, AHugeBrokenTextGivesAShortLine) {
  // Three million characters stay below the 4 MiB limit, so the text reaches the parser. The raw
  // control characters inside the string are what make it invalid JSON, at a point where the
  // parser has a huge token to quote.
  const std::string path = Write("[\"" + std::string(3'000'000, 'a') + "\x01\x1b[31m\"]");
  SpawnData out;
  const std::string error = ReadLayoutFile(path, 3, out);
  EXPECT_EQ(error.rfind("Layout file \"" + path + "\" is not valid JSON (", 0), 0u) << error;
  // Room for the path and a short quotation, but far too little for the token itself.
  EXPECT_LT(error.size(), 400u);
  // Where char is signed, bytes above 127 are negative; c >= 0 keeps them from being counted as
  // control characters.
  EXPECT_EQ(std::count_if(error.begin(), error.end(), [](char c) { return c >= 0 && c < 0x20; }), 0)
      << error;
}

TEST_F(LayoutFile, APathIsQuotedOnOneLine) {
  // The file is never created, so the error has to quote the name. The newline must come out as a
  // backslash and an n, and the escape character as \x1b, or the message would spill onto a second
  // line.
  const std::string path = (dir / "two\nlines\x1b[31m.json").string();
  SpawnData out;
  EXPECT_EQ(ReadLayoutFile(path, 3, out), "Layout file \"" + dir.string() +
                                              "/two\\nlines\\x1b[31m.json\" cannot be read: No "
                                              "such file or directory.");
}

// The list is left unclosed so that one text serves both files: closed as it is, it holds exactly
// the limit, and with one more item it goes over. An item and its comma take 92 bytes, so 4 MiB
// holds about 45,000; an item limit above that would meet the size check first.
TEST_F(LayoutFile, ItemsUpToTheLimitReadAndOneMoreIsRefused) {
  std::string text = "[" + kGood;
  for (std::size_t i = 1; i < kMostLayoutItems; ++i) text += "," + kGood;
  SpawnData out;
  ASSERT_EQ(ReadLayoutFile(Write(text + "]"), 3, out), "");
  EXPECT_EQ(out.size(), kMostLayoutItems);
  const std::string path = Write(text + "," + kGood + "]");
  EXPECT_EQ(ReadLayoutFile(path, 3, out), "Layout file \"" + path + "\" holds more than " +
                                              std::to_string(kMostLayoutItems) + " items.");
}

struct NotAFileCase {
  const char* name;
  // Empty stands for the test's own scratch folder, whose path is not known when the table is
  // written.
  std::string path;
  std::string error;  // after the file's name
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages.
void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

class LayoutFileNotAFile : public LayoutFile, public testing::WithParamInterface<NotAFileCase> {};

// /dev/zero never reaches an end, so the reader must refuse it by its kind; reading first and
// checking the size afterwards would not finish.
TEST_P(LayoutFileNotAFile, IsOneSentenceNamingIt) {
  SpawnData out;
  const std::string path = GetParam().path.empty() ? dir.string() : GetParam().path;
  EXPECT_EQ(ReadLayoutFile(path, 3, out), "Layout file \"" + path + "\"" + GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LayoutFileNotAFile,
    testing::Values(NotAFileCase{"Folder", "", " is a folder, not a file."},
                    NotAFileCase{"EndlessDevice", "/dev/zero", " is not a regular file."}),
    [](const testing::TestParamInfo<NotAFileCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutFile, FileBeyondTheSizeLimitIsRefused) {
  // One byte past the limit. Spaces alone are not valid JSON either, so getting the size message
  // shows that this check comes before parsing.
  const std::string path = Write(std::string(kMostLayoutFileBytes + 1, ' '));
  SpawnData out;
  EXPECT_EQ(ReadLayoutFile(path, 3, out), "Layout file \"" + path + "\" is larger than 4 MiB.");
}

TEST_F(LayoutFile, MissingFileNamesTheFile) {
  SpawnData out;
  const std::string path = (dir / "absent.json").string();
  EXPECT_EQ(ReadLayoutFile(path, 3, out),
            "Layout file \"" + path + "\" cannot be read: No such file or directory.");
}

// The writer does not create missing folders. Its message names the path the caller gave, with the
// system's reason after it.
TEST_F(LayoutFile, UnwritablePlaceIsReported) {
  const std::string path = (dir / "no" / "such" / "folder.json").string();
  EXPECT_EQ(WriteLayoutFile(path, SpawnData{}),
            "Cannot write the layout file \"" + path + "\": No such file or directory.");
}

// JSON has no way to write infinity, so the writer refuses the whole layout. Items are counted
// from 1 in the message, which makes the second one "item 2".
TEST_F(LayoutFile, NonFiniteItemIsNotWritten) {
  const SpawnData layout{std::make_shared<const std::vector<ItemData>>(std::vector<ItemData>{
      {{0, 0, 10}, 0, 1, 1, 1, GateType::Adder},
      {{0, 0, std::numeric_limits<float>::infinity()}, 0, 1, 1, 1, GateType::Adder}})};
  const std::string path = (dir / "bad.json").string();
  EXPECT_EQ(WriteLayoutFile(path, layout),
            "Cannot write the layout file \"" + path +
                "\": item 2 holds a value that could not be read back.");
  // The good first item must not leave a half-written file under the final name.
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
}  // namespace sr
