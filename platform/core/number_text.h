#pragma once

#include <string>

namespace sr {

// The shortest text that reads back as the same number: 4.13, not 4.130000114440918.
std::string ShortestText(float value);
std::string ShortestText(double value);
// `value` with exactly `decimals` digits after the point: FixedText(1.5, 2) is "1.50".
std::string FixedText(double value, int decimals);

// The same texts made with printf, for a standard library without floating std::to_chars
// (the web build's). Built everywhere, so that the desktop tests hold them to the same rules.
namespace printed {
std::string ShortestText(float value);
std::string ShortestText(double value);
std::string FixedText(double value, int decimals);
}  // namespace printed

}  // namespace sr
