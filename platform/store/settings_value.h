#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/store/settings_store.h"

namespace sr {

// One stored setting as both stores keep it: nothing (a NaN float), an integer, a real or a
// text. Integers and reals are wider than the int and float the game reads, so a file written
// by anything else still reads back safely.
using SettingsValue = std::variant<std::monostate, std::int64_t, double, std::string>;

// What a read of one type makes of a stored value; the rules are spelled out on SettingsStore
// implementations (int and float convert into each other, every other mismatch is the default).
int ReadAsInt(const SettingsValue& value);
float ReadAsFloat(const SettingsValue& value);
StoredKind KindOfValue(const SettingsValue& value);
std::string ReadAsString(SettingsValue&& value);

// SQLite keeps no NaN, so both stores keep a NaN float as "nothing" and it reads back as 0.
SettingsValue StoredFloat(float value);

}  // namespace sr
