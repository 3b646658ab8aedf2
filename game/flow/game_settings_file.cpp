/*
 * Turns the JSON tuning file into a GameSettings, strictly: a missing or mistyped field fails the
 * whole load. The small readers each fetch one field and throw a FieldError, which
 * LoadGameSettings catches and completes with the file's name, so no exception of theirs reaches
 * the caller. ResolveTemplates is a second step, run after a successful load, because it looks up
 * the template names that the load put in place.
 */
#include "game/flow/game_settings_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/input_file.h"
#include "platform/core/printable.h"

namespace sr {
namespace {

using nlohmann::json;

constexpr std::size_t kMostTuningFileBytes = 1024 * 1024;  // the real one is under 1 KiB

// One bad field: the sentence without the file's name.
struct FieldError {
  std::string text;
};

// `path` is the dotted prefix of the enclosing object and serves the message only: "staticKeys."
// with "gemCount" is reported as "staticKeys.gemCount". The reference points into the parsed
// document and must not outlive it.
const json& Field(const json& object, const std::string& path, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw FieldError{"lacks the field \"" + path + key + "\""};
  return *it;
}

// Never returns, so the code after a failed type check in each reader can rely on the type being
// right.
[[noreturn]] void WrongType(const std::string& path, const char* key, const char* expected) {
  throw FieldError{"has a wrong value in \"" + path + key + "\": expected " + expected};
}

bool ReadBool(const json& object, const std::string& path, const char* key) {
  const json& value = Field(object, path, key);
  if (!value.is_boolean()) WrongType(path, key, "true or false");
  return value.get<bool>();
}

float ReadFloat(const json& object, const std::string& path, const char* key) {
  const json& value = Field(object, path, key);
  if (!value.is_number()) WrongType(path, key, "a number");
  // Checked as a double first: a float made from a number beyond its range is undefined.
  const double number = value.get<double>();
  // 1e39 fits a double but exceeds the largest float, about 3.4e38, and is refused here instead of
  // being converted.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
    WrongType(path, key, "a finite number");
  return static_cast<float>(number);
}

std::string ReadString(const json& object, const std::string& path, const char* key) {
  const json& value = Field(object, path, key);
  if (!value.is_string()) WrongType(path, key, "a text");
  return value.get<std::string>();
}

std::vector<std::string> ReadStrings(const json& object, const std::string& path, const char* key) {
  const json& value = Field(object, path, key);
  if (!value.is_array()) WrongType(path, key, "a list of texts");
  std::vector<std::string> texts;
  for (const json& item : value) {
    // One item of another type refuses the whole list; an empty list is accepted.
    if (!item.is_string()) WrongType(path, key, "a list of texts");
    texts.push_back(item.get<std::string>());
  }
  return texts;
}

// Gives 0 to 15 for a hex digit of either case, and -1 for any other character, which ReadColor
// takes as a wrong value.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
Color ReadColor(const json& object, const std::string& path, const char* key) {
  const char* expected = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
  const json& value = Field(object, path, key);
  if (!value.is_string()) WrongType(path, key, expected);
  const std::string text = value.get<std::string>();
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') WrongType(path, key, expected);
  // Alpha stays 1 when the text has only six digits.
  float channels[4] = {1, 1, 1, 1};
  // Each step takes two digits, and the length check above guarantees that the second one exists.
  // "#FF8000" gives 255, 128 and 0, so the channels become 1, about 0.502 and 0; with nine
  // characters a fourth step fills alpha.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) WrongType(path, key, expected);
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

// Only the name is filled in; `build` waits for ResolveTemplates. An empty name is refused here,
// while the plain texts read by ReadString may be empty.
Template ReadTemplate(const json& object, const std::string& path, const char* key) {
  Template named;
  named.name = ReadString(object, path, key);
  if (named.name.empty()) WrongType(path, key, "the name of a template");
  return named;
}

// Fields are read in this order and the first bad one throws, so a file with several mistakes
// reports one at a time. Fields not asked for here are ignored. A new tuning field needs a line
// here to be loaded, and from then on every tuning file must contain it.
GameSettings Read(const json& root) {
  if (!root.is_object()) throw FieldError{"does not hold one object of tuning fields"};
  const std::string top;
  GameSettings read;
  read.debugMode = ReadBool(root, top, "debugMode");
  read.shouldUseLoader = ReadBool(root, top, "shouldUseLoader");
  read.rainbowStack = ReadBool(root, top, "rainbowStack");
  read.playerSpeed = ReadFloat(root, top, "playerSpeed");
  read.playerAcceleration = ReadFloat(root, top, "playerAcceleration");
  read.jumpHeight = ReadFloat(root, top, "jumpHeight");
  read.positiveColor = ReadColor(root, top, "positiveColor");
  read.negativeColor = ReadColor(root, top, "negativeColor");
  read.activeColor = ReadColor(root, top, "activeColor");
  read.semiActiveColor = ReadColor(root, top, "semiActiveColor");
  read.failOutcomeText = ReadStrings(root, top, "failOutcomeText");
  read.winOutcomeText = ReadStrings(root, top, "winOutcomeText");
  read.diamondParticle = ReadTemplate(root, top, "diamondParticle");
  read.collectionParticle = ReadTemplate(root, top, "collectionParticle");
  read.feedbackTemplate = ReadTemplate(root, top, "feedbackTemplate");
  const json& keys = Field(root, top, "staticKeys");
  if (!keys.is_object()) WrongType(top, "staticKeys", "an object of three key names");
  const std::string inKeys = "staticKeys.";
  read.staticKeys.levelCount = ReadString(keys, inKeys, "levelCount");
  read.staticKeys.gemCount = ReadString(keys, inKeys, "gemCount");
  read.staticKeys.playerName = ReadString(keys, inKeys, "playerName");
  return read;
}

}  // namespace

std::string LoadGameSettings(const std::string& path, GameSettings& out) {
  std::string text;
  if (std::string problem = ReadInputFile(path, kMostTuningFileBytes, "The tuning file", text);
      !problem.empty())
    return problem;
  // The last field name seen, so that a number the parser cannot hold names its field.
  std::string lastKey;
  // The parser calls this as it goes, and returning true keeps every value in the result. Keys
  // arrive before their values, so lastKey is the field being read when a number fails.
  const auto noteKey = [&lastKey](int, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::key) lastKey = parsed.get<std::string>();
    return true;
  };
  try {
    // Read builds a separate object and the assignment happens only after it returns, so a throw
    // from the parser or a reader leaves `out` untouched.
    out = Read(json::parse(text, noteKey));
  } catch (const json::parse_error& error) {
    // A number such as 1e400 overflows even a double and is thrown by the parser itself, before
    // ReadFloat can see it; the handler below reports that case.
    return "The tuning file " + Quoted(path) + " is not valid JSON (at byte " +
           std::to_string(error.byte) + ").";
  } catch (const json::out_of_range&) {
    return "The tuning file " + Quoted(path) + " has a number too large to use in " +
           Quoted(lastKey) + ".";
  } catch (const FieldError& error) {
    return "The tuning file " + Quoted(path) + " " + error.text + ".";
  }
  return {};
}

std::string ResolveTemplates(GameSettings& settings,
                             const std::function<const Template*(std::string_view)>& find) {
  struct Named {
    const char* field;
    // A reference, so that the loop's copy of this struct still writes into `settings`.
    Template& slot;
  };
  for (const Named named : {Named{"diamondParticle", settings.diamondParticle},
                            Named{"collectionParticle", settings.collectionParticle},
                            Named{"feedbackTemplate", settings.feedbackTemplate}}) {
    const Template* found = find(named.slot.name);
    // A template that is found but tests false counts as unknown too. The first failure ends the
    // loop, and slots handled before it keep the builds they were given.
    if (!found || !*found)
      return "The tuning field \"" + std::string(named.field) + "\" names the template " +
             Quoted(named.slot.name) + ", which the game does not have.";
    // Only the build is copied; the slot keeps the name read from the file.
    named.slot.build = found->build;
  }
  return {};
}

}  // namespace sr
