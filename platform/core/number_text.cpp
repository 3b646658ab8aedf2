/*
 * Turns numbers into text by two routes: the printf one is compiled in every build, and the plain
 * functions use std::to_chars where the library has it for floating point, else pass straight on
 * to the printf one.
 */
#include "platform/core/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace sr {

// Both forms are independent of the locale, which the game never sets.
namespace printed {
namespace {
template <class Number, class Read>
std::string Shortest(Number value, int mostDigits, Read read) {
  char buffer[40];
  // Adds a digit until the text reads back equal: 4.13f fails as "4" and "4.1" and stops at
  // "4.13". A NaN equals nothing, so only the digit limit ends its loop.
  for (int digits = 1;; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (digits >= mostDigits || read(buffer) == value) return buffer;
  }
}
}  // namespace

std::string ShortestText(float value) {
  // Nine digits tell any two floats apart, as 17 do for doubles; strtof compares at float
  // precision, though the value was printed as a double.
  return Shortest(value, 9, [](const char* text) { return std::strtof(text, nullptr); });
}
std::string ShortestText(double value) {
  return Shortest(value, 17, [](const char* text) { return std::strtod(text, nullptr); });
}

std::string FixedText(double value, int decimals) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}
}  // namespace printed

// The web build's libc++ has std::to_chars for integers only: there the printed forms serve.
#if defined(__cpp_lib_to_chars)

namespace {
template <class Number>
std::string Shortest(Number value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminator: the end it returns gives the length.
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string ShortestText(float value) { return Shortest(value); }
std::string ShortestText(double value) { return Shortest(value); }

std::string FixedText(double value, int decimals) {
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

#else

std::string ShortestText(float value) { return printed::ShortestText(value); }
std::string ShortestText(double value) { return printed::ShortestText(value); }
std::string FixedText(double value, int decimals) { return printed::FixedText(value, decimals); }

#endif

}  // namespace sr
