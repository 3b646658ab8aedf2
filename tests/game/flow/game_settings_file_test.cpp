/*
 * Covers reading the game settings from JSON and then matching template names to templates.
 * LoadGameSettings returns an empty text on success and an error otherwise, so the tests compare
 * with "" or search the error for the path and the quoted field. The field tests take the shipped
 * file, change what they are about and write the result to a scratch folder, so the change is the
 * only cause of a failure. ResolveTemplates is a separate second step, because loading fills in
 * template names only.
 */
#include "game/flow/game_settings_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/testing/case_name.h"
#include "platform/testing/scratch_folder.h"
#include "platform/ui/ui_assets.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

std::string ShippedFile() {
  return (fs::path(FindAssetsDir()) / kGameSettingsFile).string();
}

// Parsing throws when the file is absent or malformed, so a broken shipped file fails every test
// that starts from it.
nlohmann::json Shipped() {
  std::ifstream in(ShippedFile());
  return nlohmann::json::parse(in);
}

class TuningFileTest : public ::testing::Test {
 protected:
  // Each call overwrites the same file, so a path returned earlier then leads to the newer text.
  std::string Write(const std::string& text) {
    // The unnamed stream closes at the end of this statement, which puts the text on disk before
    // the path is handed out.
    std::ofstream(path_) << text;
    return path_.string();
  }

  // Has to stay ahead of path_, which is built from it: members are initialised in the order they
  // are declared.
  const ScratchFolder scratch_{"tuning"};
  const fs::path path_ = scratch_.path() / "game_settings.json";
};

TEST_F(TuningFileTest, TheShippedFileHoldsEveryFieldWithOurValues) {
  GameSettings read;
  ASSERT_EQ(LoadGameSettings(ShippedFile(), read), "");
  EXPECT_FALSE(read.debugMode);
  EXPECT_TRUE(read.shouldUseLoader);
  EXPECT_FALSE(read.rainbowStack);
  EXPECT_GT(read.playerSpeed, 0);
  EXPECT_EQ(read.positiveColor.a, 1);
  EXPECT_EQ(read.negativeColor.a, 1);
  EXPECT_GT(read.positiveColor.g, read.positiveColor.r) << "gains read green";
  EXPECT_GT(read.negativeColor.r, read.negativeColor.g) << "losses read red";
  EXPECT_EQ(read.activeColor.a, 1) << "a passed checkpoint shows";
  EXPECT_EQ(read.semiActiveColor.a, 1);
  EXPECT_NE(read.activeColor, read.semiActiveColor);
  EXPECT_FALSE(read.failOutcomeText.empty());
  EXPECT_FALSE(read.winOutcomeText.empty());
  EXPECT_FALSE(read.diamondParticle.name.empty());
  EXPECT_FALSE(read.diamondParticle) << "templates arrive as names only";
  EXPECT_EQ(read.staticKeys.levelCount, "levelCount");
  EXPECT_FALSE(read.staticKeys.gemCount.empty());
  EXPECT_FALSE(read.staticKeys.playerName.empty());
}

TEST_F(TuningFileTest, ColoursReadAsHexChannels) {
  nlohmann::json file = Shipped();
  file["positiveColor"] = "#FF8000";
  file["negativeColor"] = "#00000080";
  GameSettings read;
  ASSERT_EQ(LoadGameSettings(Write(file.dump()), read), "");
  // In #FF8000 the pairs are 255, 128 and 0, giving 1, 128/255 and 0, and with six digits alpha is
  // 1. Eight digits carry alpha in the last pair, so #00000080 is black at 128/255.
  EXPECT_EQ(read.positiveColor, (Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(read.negativeColor, (Color{0, 0, 0, 128 / 255.0f}));
}

// Every field of the file, as the error names it.
const char* const kFields[] = {
    "debugMode",           "shouldUseLoader",      "rainbowStack",
    "playerSpeed",         "playerAcceleration",   "jumpHeight",
    "positiveColor",       "negativeColor",        "activeColor",
    "semiActiveColor",     "failOutcomeText",
    "winOutcomeText",      "diamondParticle",      "collectionParticle",
    "feedbackTemplate",    "staticKeys",           "staticKeys.levelCount",
    "staticKeys.gemCount", "staticKeys.playerName"};

// Turns the dotted name used in errors into a JSON pointer: "staticKeys.levelCount" becomes
// "/staticKeys/levelCount". The name is taken by value because it is changed in place.
nlohmann::json::json_pointer PointerTo(std::string field) {
  for (char& c : field)
    if (c == '.') c = '/';
  return nlohmann::json::json_pointer("/" + field);
}

class MissingFieldTest : public TuningFileTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(MissingFieldTest, IsOneErrorNamingTheFileAndTheField) {
  nlohmann::json file = Shipped();
  const auto pointer = PointerTo(GetParam());
  // For a top-level field the parent pointer is empty and means the whole document, so one line
  // removes plain and nested fields alike.
  file[pointer.parent_pointer()].erase(pointer.back());
  GameSettings read;
  // A marker set before the load. It must survive even when jumpHeight is present and valid in the
  // file and some other field is the missing one.
  read.jumpHeight = 42;
  const std::string path = Write(file.dump());
  const std::string error = LoadGameSettings(path, read);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  // The quotes are part of the search, so an error about "staticKeys.levelCount" does not pass for
  // one about "staticKeys".
  EXPECT_NE(error.find(std::string("\"") + GetParam() + "\""), std::string::npos) << error;
  EXPECT_NE(error.find("lacks"), std::string::npos) << error;
  EXPECT_EQ(read.jumpHeight, 42) << "nothing is taken from a half configuration";
}

INSTANTIATE_TEST_SUITE_P(EveryField, MissingFieldTest, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return CaseName(info.param); });

struct BadValue {
  const char* field;
  nlohmann::json value;
};

class WrongValueTest : public TuningFileTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(WrongValueTest, IsOneErrorNamingTheFileAndTheField) {
  nlohmann::json file = Shipped();
  // Replaces the value where it stands, so the field is present and only its content is wrong.
  file[PointerTo(GetParam().field)] = GetParam().value;
  GameSettings read;
  const std::string path = Write(file.dump());
  const std::string error = LoadGameSettings(path, read);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(std::string("\"") + GetParam().field + "\""), std::string::npos)
      << GetParam().value.dump() << ": " << error;
}

// Besides plain wrong types there are near misses: 1e300 fits a double but not a float, #12345 has
// five digits, and G is no hex digit. Some fields appear more than once, so the value goes into
// the case name to keep the names distinct.
INSTANTIATE_TEST_SUITE_P(
    Values, WrongValueTest,
    ::testing::Values(BadValue{"debugMode", 1}, BadValue{"playerSpeed", "fast"},
                      BadValue{"playerSpeed", 1e300},
                      BadValue{"positiveColor", "green"}, BadValue{"negativeColor", "#12345"},
                      BadValue{"negativeColor", "#GG0000"},
                      BadValue{"positiveColor", nlohmann::json::array({0, 1, 0})},
                      BadValue{"winOutcomeText", "Yay"},
                      BadValue{"failOutcomeText", nlohmann::json::array({1})},
                      BadValue{"diamondParticle", ""}, BadValue{"feedbackTemplate", 3},
                      BadValue{"staticKeys", "levelCount"},
                      BadValue{"staticKeys.playerName", false}),
    [](const auto& info) { return CaseName(info.param.field, info.param.value.dump()); });

TEST_F(TuningFileTest, NotJsonAndUnreadableFilesNameTheFile) {
  GameSettings read;
  const std::string broken = Write("{\"debugMode\": false,");
  std::string error = LoadGameSettings(broken, read);
  EXPECT_NE(error.find(broken), std::string::npos) << error;
  EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;

  // Valid JSON, but a list where an object is needed, so the parser accepts it and the loader has
  // to refuse it.
  const std::string list = Write("[1, 2]");
  error = LoadGameSettings(list, read);
  EXPECT_NE(error.find(list), std::string::npos) << error;

  error = LoadGameSettings("/nonexistent/game_settings.json", read);
  EXPECT_NE(error.find("/nonexistent/game_settings.json"), std::string::npos) << error;
}

TEST_F(TuningFileTest, NumberBeyondAnyRangeNamesItsField) {
  std::string text = Shipped().dump();
  // dump() without an indent writes no space after the colon, which this search relies on.
  const std::string field = "\"jumpHeight\":";
  const std::size_t at = text.find(field);
  ASSERT_NE(at, std::string::npos);
  // Goes in right after the colon, so "jumpHeight":5 would become "jumpHeight":1e400,"ignored":5
  // and the old value moves to a key of its own. The text is edited because 1e400 is beyond a
  // double and could not be held in a JSON value to be dumped.
  text.insert(at + field.size(), "1e400,\"ignored\":");
  GameSettings read;
  const std::string path = Write(text);
  const std::string error = LoadGameSettings(path, read);
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("\"jumpHeight\""), std::string::npos) << error;
}

TEST(ResolveTemplatesTest, GivesEachNamedTemplateItsBuildOrNamesTheUnknownOne) {
  GameSettings settings;
  settings.diamondParticle.name = "Sparkle";
  settings.collectionParticle.name = "Sparkle";
  settings.feedbackTemplate.name = "Popup";
  const Template sparkle{"Sparkle", [](GameObject&) {}};
  // Stands in for the game's template lookup: a null result means that the name is unknown.
  auto find = [&](std::string_view name) -> const Template* {
    return name == "Sparkle" ? &sparkle : nullptr;
  };

  const std::string error = ResolveTemplates(settings, find);
  // The error has to give both the field and the name it holds, since the same name may stand in
  // several fields.
  EXPECT_NE(error.find("\"feedbackTemplate\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"Popup\""), std::string::npos) << error;
  // Unlike a failed load, a failed resolve keeps what it has matched: this field is usable
  // although another one was refused.
  EXPECT_TRUE(settings.diamondParticle);

  settings.feedbackTemplate.name = "Sparkle";
  // Runs on settings that are already partly resolved, so a second call after a correction has to
  // work.
  EXPECT_EQ(ResolveTemplates(settings, find), "");
  EXPECT_TRUE(settings.feedbackTemplate);
}

}  // namespace
}  // namespace sr
