// Bakes the UI's painted sprites and common letters into <assets>/ui, so the game starts
// without painting or rendering distance fields.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_bake.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon_gen ASSETS_DIR (with fonts/ inside; writes ui/)\n");
    return 2;
  }
  const std::string assetsDir = argv[1];
  std::vector<std::string> problems;
  auto assets = sr::UiAssets::Load(assetsDir, problems, false);
  if (!problems.empty()) {
    for (const std::string& p : problems) std::fprintf(stderr, "icon_gen: %s\n", p.c_str());
    return 1;
  }
  const std::u32string letters = sr::BakedLetters();
  assets->font(false)->Prerender(letters);
  if (assets->font(true) != assets->font(false)) assets->font(true)->Prerender(letters);
  std::string error;
  if (!sr::WriteUiBake(assetsDir + "/ui", *assets, error)) {
    std::fprintf(stderr, "icon_gen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
