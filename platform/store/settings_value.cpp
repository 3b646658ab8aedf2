/*
 * Turns stored values into the int, float or string a caller asks for, and floats into what gets
 * stored. A value of the wrong kind gives the default instead of an error.
 */
#include "platform/store/settings_value.h"

#include <cmath>
#include <limits>

namespace sr {

namespace {

int ClampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Toward zero like a plain cast, but without the undefined behaviour of a cast out of range.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  // Both limits of a 32-bit int are exact in a double, so 3e9 stops here as 2147483647, while -2.7
  // reaches the cast and gives -2.
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

}  // namespace

int ReadAsInt(const SettingsValue& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return ClampToInt(*integer);
  if (const auto* real = std::get_if<double>(&value)) return TruncateToInt(*real);
  return 0;
}

float ReadAsFloat(const SettingsValue& value) {
  if (const auto* integer = std::get_if<std::int64_t>(&value)) {
    // A float keeps 24 significant bits, so a large integer is rounded: 16777217 reads as
    // 16777216.
    return static_cast<float>(*integer);
  }
  if (const auto* real = std::get_if<double>(&value)) return static_cast<float>(*real);
  return 0.0f;
}

StoredKind KindOfValue(const SettingsValue& value) {
  if (std::holds_alternative<std::int64_t>(value)) return StoredKind::kInteger;
  if (std::holds_alternative<double>(value)) return StoredKind::kReal;
  if (std::holds_alternative<std::string>(value)) return StoredKind::kText;
  return StoredKind::kNothing;
}

std::string ReadAsString(SettingsValue&& value) {
  // Moves the text out, so the caller's value must not be read for its text afterwards.
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return {};
}

SettingsValue StoredFloat(float value) {
  if (std::isnan(value)) return std::monostate{};
  return static_cast<double>(value);
}

}  // namespace sr
