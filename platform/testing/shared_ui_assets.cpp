/*
 * The first call loads the assets into function-local statics that keep ownership; each later call
 * returns the same pointer and reports the same load problems again.
 */
#include "platform/testing/shared_ui_assets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ui_assets.h"

namespace sr::testing {

UiAssets* SharedUiAssets() {
  static std::vector<std::string> problems;
  static const std::unique_ptr<UiAssets> assets = UiAssets::Load(FindAssetsDir(), problems);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  return assets.get();
}

}  // namespace sr::testing
