#pragma once

namespace sr {

class UiAssets;

namespace testing {

// The game's fonts and pictures, loaded once per test program; a problem loading them fails
// the test that asked.
UiAssets* SharedUiAssets();

}  // namespace testing
}  // namespace sr
