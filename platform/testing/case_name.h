#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace sr {

namespace case_name_detail {

// Test names allow letters, digits and '_' only: signs and points are spelled out so that
// "-3" and "3", or "2.5" and "25", stay apart.
inline void AppendWords(std::string& name, std::string_view text) {
  bool gap = !name.empty();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digitNext =
        i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
    const bool digitBefore = i > 0 && std::isdigit(static_cast<unsigned char>(text[i - 1]));
    std::string_view word;
    if (std::isalnum(static_cast<unsigned char>(c))) {
      if (gap && !name.empty() && name.back() != '_') name += '_';
      gap = false;
      name += c;
      continue;
    }
    if (c == '-' && digitNext)
      word = "minus";
    else if (c == '+' && digitNext)
      word = "plus";
    else if (c == '.' && digitNext && digitBefore)
      word = "p";
    if (word.empty()) {
      gap = true;
      continue;
    }
    if (gap && !name.empty() && name.back() != '_') name += '_';
    gap = false;
    name += word;
  }
}

inline std::string Text(bool value) {
  return value ? "true" : "false";
}
inline std::string Text(std::string_view value) {
  return std::string(value);
}
inline std::string Text(const char* value) {
  return value ? std::string(value) : "null";
}
inline std::string Text(const std::string& value) {
  return value;
}
template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number>>>
std::string Text(Number value) {
  if constexpr (std::is_floating_point_v<Number>) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
  } else {
    return std::to_string(value);
  }
}

}  // namespace case_name_detail

// A readable test name from a case's values: CaseName("Adder", -6, 2.5f) is "Adder_minus6_2p5".
template <typename... Parts>
std::string CaseName(const Parts&... parts) {
  std::string name;
  (case_name_detail::AppendWords(name, case_name_detail::Text(parts)), ...);
  return name.empty() ? "empty" : name;
}

// Names each case of a table after how the case prints itself.
struct PrintedCaseName {
  template <typename Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return CaseName(::testing::PrintToString(info.param));
  }
};

}  // namespace sr
