#pragma once

#include <string>

namespace sr {

// The shortest text that reads back as the same number: 4.13, not 4.130000114440918.
std::string ShortestText(float value);
std::string ShortestText(double value);
// `value` with exactly `decimals` digits after the point: FixedText(1.5, 2) is "1.50".
std::string FixedText(double value, int decimals);

}  // namespace sr
