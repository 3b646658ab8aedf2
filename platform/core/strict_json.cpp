#include "platform/core/strict_json.h"

#include <set>
#include <vector>

#include "platform/core/printable.h"

namespace sr {
namespace {

using Json = nlohmann::json;


// The parser's own words, without its exception number, made safe to print: what it quotes of
// the file may be a megabyte of anything.
std::string Detail(const Json::exception& error) {
  const std::string what = error.what();
  const auto end = what.find("] ");
  return Printable(end == std::string::npos ? what : what.substr(end + 2));
}

}  // namespace

std::optional<JsonFault> ReadJson(std::string_view text, const JsonRules& rules, Json& out) {
  if (const auto nul = text.find('\0'); nul != std::string_view::npos)
    return JsonFault{0, "holds a NUL byte at byte " + std::to_string(nul + 1)};

  std::vector<std::set<std::string>> keys;  // of each object open at the moment
  std::size_t items = 0;                    // objects begun in the outer list
  std::size_t inItem = 0;                   // the one being read, or 0 between them
  bool list = false;                        // the document is a list of items
  // Thrown from the reader's callback to stop at the first thing refused.
  using Refused = JsonFault;
  const auto watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
      case Json::parse_event_t::array_start:
        if (depth + 1 > rules.deepest)
          throw Refused{0, "nests lists and objects deeper than " + std::to_string(rules.deepest)};
        if (event == Json::parse_event_t::array_start) {
          if (depth == 0) list = true;
          break;
        }
        if (depth == 1 && list) {
          if (++items > rules.mostItems)
            throw Refused{0, "holds more than " + std::to_string(rules.mostItems) + " items"};
          inItem = items;
        }
        keys.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        keys.pop_back();
        if (depth == 1) inItem = 0;
        break;
      case Json::parse_event_t::key:
        if (!keys.back().insert(parsed.get<std::string>()).second) {
          const std::string key = Quoted(parsed.get<std::string>());
          throw inItem > 0 ? Refused{inItem, "the key " + key + " appears twice"}
                           : Refused{0, "holds the key " + key + " twice in one object"};
        }
        break;
      default:
        break;
    }
    return true;
  };
  try {
    Json document = Json::parse(text.begin(), text.end(), watch);
    out = std::move(document);
  } catch (const Refused& refused) {
    return refused;
  } catch (const Json::parse_error& error) {
    return JsonFault{0, "is not valid JSON (" + Detail(error) + ")"};
  } catch (const Json::out_of_range& error) {
    // A number too large for a double: the parser names it in quotes.
    const std::string what = error.what();
    const auto quote = what.find('\'');
    const std::string number =
        quote == std::string::npos ? "" : what.substr(quote + 1, what.rfind('\'') - quote - 1);
    const std::string reason = "the number " + Printable(number, 40) + " is not finite";
    return inItem > 0 ? JsonFault{inItem, reason} : JsonFault{0, "holds " + reason};
  }
  return std::nullopt;
}

}  // namespace sr
