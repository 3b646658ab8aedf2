/*
 * Reads a level layout from a JSON list of items and writes one back in a form meant for editing
 * by hand. Reading goes from the file's text to a parsed document to one ItemData per entry, and
 * the caller's layout is replaced only once the whole list has passed. The small readers share one
 * convention: an empty optional means success, a text is the reason for refusal, and
 * ReadLayoutFile puts the file and item number in front of it. Writing follows the same rules on
 * which fields an item may omit.
 */
#include "game/level/layout_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/input_file.h"
#include "platform/core/number_text.h"
#include "platform/core/output_file.h"
#include "platform/core/printable.h"
#include "platform/core/strict_json.h"

namespace sr {
namespace {

using Json = nlohmann::json;

// Indexed by the value of GateType in both directions: reading turns a position into a type,
// writing turns a type into its name.
constexpr std::array<const char*, 3> kTypeNames{"Adder", "Multiplier", "Divider"};
constexpr int kDeepestLayout = 3;  // the list, an item, its position

// One number field of an item: where it goes and what it may be. A new field is one more row.
struct LayoutField {
  const char* key;
  // When set, the value goes through ReadInt, which refuses fractions.
  bool whole;
  bool gateOnly;  // the pieces past the generator's items may leave it out
  LayoutLimit limit;
  // A double holds every int exactly, so one signature serves the int and the float fields.
  void (*store)(ItemData& item, double value);
};

constexpr LayoutLimit kAnyIndex{"index", INT_MIN, INT_MAX};  // checked against the templates

// The order of rows matters: objectIndex has to come before modifier, because ReadItem judges by
// the index read so far whether modifier may be missing.
const LayoutField kItemFields[] = {
    {"rotation", false, false, kYawLimit,
     [](ItemData& item, double value) { item.rotation = static_cast<float>(value); }},
    {"objectIndex", true, false, kAnyIndex,
     [](ItemData& item, double value) { item.objectIndex = static_cast<int>(value); }},
    {"value", true, false, kAmountLimit,
     [](ItemData& item, double value) { item.value = static_cast<int>(value); }},
    {"modifier", true, true, kAmountLimit,
     [](ItemData& item, double value) { item.modifier = static_cast<int>(value); }},
};

// A float written in its shortest form that reads back as the same float: 4.13, not
// 4.130000114440918.
Json Number(float value) {
  return std::strtod(ShortestText(value).c_str(), nullptr);
}

// A number as the file has it, as a double: a float read straight from a value beyond its
// range would be undefined.
std::optional<std::string> ReadNumber(const Json& item, const char* key, double& out) {
  const auto it = item.find(key);
  if (it == item.end()) return "the field " + Quoted(key) + " is missing";
  if (!it->is_number()) return Quoted(key) + " is not a number";
  out = it->get<double>();
  if (!std::isfinite(out)) return Quoted(key) + " is not a finite number";
  return std::nullopt;
}

std::string InWords(double number) {
  // Below 1e15 a whole double fits a 64-bit integer and is written without a fraction or exponent,
  // so 3.0 becomes "3".
  if (number == std::trunc(number) && std::fabs(number) < 1e15)
    return std::to_string(static_cast<std::int64_t>(number));
  return ShortestText(number);
}

std::optional<std::string> OutsideRange(const std::string& field, double value,
                                        const LayoutLimit& limit) {
  if (value >= limit.lowest && value <= limit.highest) return std::nullopt;
  return field + " is " + InWords(value) + ", outside " + InWords(limit.lowest) + " to " +
         InWords(limit.highest);
}

std::optional<std::string> ReadInt(const Json& item, const char* key, int& out) {
  double value = 0;
  if (auto problem = ReadNumber(item, key, value)) return problem;
  // Tested before the cast, since converting a double beyond the int range is undefined. 3.0
  // passes as 3, while 3.5 is refused.
  if (value != std::trunc(value) || value < INT_MIN || value > INT_MAX)
    return Quoted(key) + " is not a whole number in the range of an int";
  out = static_cast<int>(value);
  return std::nullopt;
}

std::optional<std::string> ReadField(const Json& item, const LayoutField& field, ItemData& out) {
  double value = 0;
  if (field.whole) {
    int whole = 0;
    if (auto problem = ReadInt(item, field.key, whole)) return problem;
    value = whole;
  } else if (auto problem = ReadNumber(item, field.key, value)) {
    return problem;
  }
  // Has to come before store, whose cast to int or float relies on a value within the limits.
  if (auto problem = OutsideRange(Quoted(field.key), value, field.limit)) return problem;
  field.store(out, value);
  return std::nullopt;
}

std::optional<std::string> ReadPosition(const Json& item, Vec3& out) {
  const auto it = item.find("pos");
  if (it == item.end()) return "the field \"pos\" is missing";
  if (!it->is_array() || it->size() != 3) return "\"pos\" is not a list of three numbers";
  // Filled apart from `out`, which stays untouched when a later axis turns out wrong.
  Vec3 pos;
  for (int axis = 0; axis < 3; ++axis) {
    const Json& component = (*it)[axis];
    if (!component.is_number()) return "\"pos\" is not a list of three numbers";
    const double value = component.get<double>();
    if (!std::isfinite(value)) return "\"pos\" holds a number that is not finite";
    const LayoutLimit& limit = kPositionLimits[axis];
    if (auto problem = OutsideRange("\"pos\" " + std::string(limit.name), value, limit))
      return problem;
    pos[axis] = static_cast<float>(value);
  }
  out = pos;
  return std::nullopt;
}

// Takes the type by exact name, case included, or by number. Whatever else it finds gets the one
// message at the end, so the reason ReadInt gives for a bad number is dropped in favour of the
// list of accepted forms.
std::optional<std::string> ReadType(const Json& item, GateType& out) {
  const auto it = item.find("modifierType");
  if (it == item.end()) return "the field \"modifierType\" is missing";
  if (it->is_string()) {
    const std::string name = it->get<std::string>();
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
      if (name == kTypeNames[i]) {
        out = static_cast<GateType>(i);
        return std::nullopt;
      }
    }
  } else if (int number = 0; !ReadInt(item, "modifierType", number) && number >= 0 &&
                             number < static_cast<int>(kTypeNames.size())) {
    out = static_cast<GateType>(number);
    return std::nullopt;
  }
  return "\"modifierType\" is not \"Adder\", \"Multiplier\" or \"Divider\" (or 0, 1, 2)";
}

// Every field an item may have: any other is a typing error, which would otherwise be
// ignored unsaid ("modifer" for "modifier").
constexpr std::array<const char*, 6> kItemKeys{"pos",   "rotation", "objectIndex",
                                               "value", "modifier", "modifierType"};

// A field added to kItemFields needs its key in kItemKeys too, or a file that uses it is refused
// here.
std::optional<std::string> UnknownField(const Json& item) {
  for (auto it = item.begin(); it != item.end(); ++it) {
    const std::string& key = it.key();
    if (std::find_if(kItemKeys.begin(), kItemKeys.end(),
                     [&key](const char* known) { return key == known; }) == kItemKeys.end())
      return "the field " + Quoted(key) + " is not one an item has";
  }
  return std::nullopt;
}

// Obstacles, blades, ramps, gaps and the like: the templates after the generator's.
bool IsPiece(const ItemData& item) {
  return item.objectIndex >= static_cast<int>(ObjectType::Other);
}

std::optional<std::string> ReadItem(const Json& item, int templateCount, ItemData& out) {
  if (!item.is_object()) return "it is not an object with the item's fields";
  if (auto problem = UnknownField(item)) return problem;
  // Fields that a piece leaves out keep the values of a new ItemData.
  ItemData read;
  if (auto problem = ReadPosition(item, read.pos)) return problem;
  for (const LayoutField& field : kItemFields) {
    // Only an absent field is skipped: a piece that does give a modifier has it checked like a
    // gate's.
    if (field.gateOnly && IsPiece(read) && !item.contains(field.key)) continue;
    if (auto problem = ReadField(item, field, read)) return problem;
  }
  // Waits until the loop has read the index, and keeps an index without a template out of the
  // layout.
  if (read.objectIndex < 0 || read.objectIndex >= templateCount)
    return "\"objectIndex\" is " + std::to_string(read.objectIndex) +
           ", outside the templates 0 to " + std::to_string(templateCount - 1);
  // Required for the generator's items; a piece may omit the type, but one that is given must be
  // valid.
  if (!IsPiece(read) || item.contains("modifierType"))
    if (auto problem = ReadType(item, read.modifierType)) return problem;
  out = read;
  return std::nullopt;
}

// JSON has no form for infinity or NaN: the library would write null, which the readers above
// refuse as not a number.
bool Finite(const ItemData& item) {
  return std::isfinite(item.pos.x) && std::isfinite(item.pos.y) && std::isfinite(item.pos.z) &&
         std::isfinite(item.rotation);
}

}  // namespace

std::string ReadLayoutFile(const std::string& path, int templateCount, SpawnData& out) {
  const std::string file = "Layout file " + Quoted(path);
  std::string text;
  if (std::string problem = ReadInputFile(path, kMostLayoutFileBytes, "Layout file", text);
      !problem.empty())
    return problem;

  Json document;
  if (const auto fault = ReadJson(text, {.deepest = kDeepestLayout, .mostItems = kMostLayoutItems},
                                  document)) {
    // A fault with an item number above 0 belongs to that item; otherwise the message speaks of
    // the file as a whole.
    if (fault->item > 0) return file + ", item " + std::to_string(fault->item) + ": " + fault->reason + ".";
    return file + " " + fault->reason + ".";
  }
  if (!document.is_array()) return file + " does not hold a list of items.";
  if (document.size() > kMostLayoutItems)
    return file + " holds more than " + std::to_string(kMostLayoutItems) + " items.";

  // Built in a list of its own and handed to `out` at the very end, so a fault in the last item
  // still leaves the caller's layout as it was.
  auto items = std::make_shared<std::vector<ItemData>>();
  items->reserve(document.size());
  for (std::size_t i = 0; i < document.size(); ++i) {
    ItemData item;
    if (auto problem = ReadItem(document[i], templateCount, item))
      return file + ", item " + std::to_string(i + 1) + ": " + *problem + ".";
    items->push_back(item);
  }
  out = SpawnData{std::move(items)};
  return {};
}

std::string WriteLayoutFile(const std::string& path, const SpawnData& layout) {
  const std::string file = "layout file " + Quoted(path);
  const std::vector<ItemData> none;
  // A layout without a list is treated as an empty one and written as "[]".
  const std::vector<ItemData>& items = layout.items ? *layout.items : none;

  // One item per line: the file stays readable and easy to edit by hand.
  std::string text = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ItemData& item = items[i];
    const int type = static_cast<int>(item.modifierType);
    // Runs before anything is written, so a bad item leaves the file alone. The test of the type
    // also keeps the lookup in kTypeNames within its three entries.
    if (!Finite(item) || type < 0 || type >= static_cast<int>(kTypeNames.size()))
      return "Cannot write the " + file + ": item " + std::to_string(i + 1) +
             " holds a value that could not be read back.";
    // The library makes an object of a braced list whose entries are pairs starting with a text,
    // and an array of the three numbers. Its default object sorts the keys, so they do not appear
    // in the file in the order given here.
    Json entry = {{"pos", {Number(item.pos.x), Number(item.pos.y), Number(item.pos.z)}},
                  {"rotation", Number(item.rotation)},
                  {"objectIndex", item.objectIndex},
                  {"value", item.value}};
    // A piece with modifier 0 and type Adder is written without these two fields, which ReadItem
    // lets a piece omit. The generator's items keep them, because reading demands them there.
    if (!IsPiece(item) || item.modifier != 0 || item.modifierType != GateType::Adder) {
      entry["modifier"] = item.modifier;
      entry["modifierType"] = kTypeNames[type];
    }
    // The separator goes in front of each item, as JSON allows no comma after the last one.
    text += i == 0 ? "\n  " : ",\n  ";
    text += entry.dump();
  }
  text += items.empty() ? "]\n" : "\n]\n";

  return WriteWholeFile(path, text, "layout file");
}

}  // namespace sr
