#pragma once

#include <cstdint>

namespace sr {

// Where an opaque mesh falls among the others. A wide surface that what stands on it mostly
// hides, such as a floor or a sea, draws after them, so its hidden pixels cost only a depth
// test. A `Floor` is also pushed back a touch in depth, so the pieces lying flush on its top
// stay on top of it.
enum class DrawOrder : std::uint8_t { Standard, Under, Floor };

}  // namespace sr
