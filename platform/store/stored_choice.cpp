/*
 * Reads a numeric setting and checks it before the game uses it. Each ReadChoice asks for the
 * value's kind first, because the getters return 0 for an absent key and for a text alike, and 0
 * may lie within the range. A number that passes the checks is returned; any other present value
 * goes to Refuse for a warning, and the fallback is returned. Nothing is written back, so the
 * refused value stays in the store.
 */
#include "platform/store/stored_choice.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// What the store holds, in a few words: a text is never quoted, as it may be huge or hold
// anything at all.
std::string Describe(const SettingsStore& store, std::string_view key, StoredKind kind) {
  switch (kind) {
    case StoredKind::kInteger:
      return std::to_string(store.GetInt(key));
    case StoredKind::kReal:
      return Number(store.GetFloat(key));
    case StoredKind::kText:
      return "a text";
    default:
      return "no value";
  }
}

void Refuse(World& world, const SettingsStore& store, std::string_view key, StoredKind kind,
            const std::string& wanted, double taken, std::string_view means) {
  const std::string meaning = means.empty() ? "" : " (" + std::string(means) + ")";
  world.log().WarningOnce("Setting \"" + std::string(key) + "\" holds " +
                          Describe(store, key, kind) + ", not " + wanted + "; the game takes " +
                          Number(taken) + meaning + ".");
}

}  // namespace

int ReadChoice(World& world, const IntChoice& choice) {
  const SettingsStore* store = world.Service<SettingsStore>();
  const StoredKind kind = store ? store->KindOf(choice.key) : StoredKind::kAbsent;
  if (kind == StoredKind::kAbsent) return choice.whenAbsent;
  if (kind == StoredKind::kInteger || kind == StoredKind::kReal) {
    const float real = store->GetFloat(choice.key);
    const int value = store->GetInt(choice.key);
    // GetInt truncates, so a stored 2.5 would pass as 2 without this test. Infinity equals its own
    // trunc, and isfinite is what keeps it from counting as whole.
    const bool whole =
        kind == StoredKind::kInteger || (std::isfinite(real) && real == std::trunc(real));
    if (whole && value >= choice.min && value <= choice.max) return value;
  }
  // The store is not null here: without one the kind is kAbsent, and the function has already
  // returned.
  Refuse(world, *store, choice.key, kind,
         "a whole number from " + std::to_string(choice.min) + " to " + std::to_string(choice.max),
         choice.whenOther, choice.otherMeans);
  return choice.whenOther;
}

float ReadChoice(World& world, const FloatChoice& choice) {
  const SettingsStore* store = world.Service<SettingsStore>();
  const StoredKind kind = store ? store->KindOf(choice.key) : StoredKind::kAbsent;
  if (kind == StoredKind::kAbsent) return choice.whenAbsent;
  if (kind == StoredKind::kInteger || kind == StoredKind::kReal) {
    const float value = store->GetFloat(choice.key);
    // Both bounds are inclusive, and a NaN would fail both comparisons and be refused.
    if (value >= choice.min && value <= choice.max) return value;
  }
  Refuse(world, *store, choice.key, kind,
         "a number from " + Number(choice.min) + " to " + Number(choice.max), choice.whenOther,
         choice.otherMeans);
  return choice.whenOther;
}

}  // namespace sr
