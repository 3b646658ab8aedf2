// Bakes the UI's painted sprites and common letters into <assets>/ui, so the game starts
// without painting or rendering distance fields; draws the app icons of the web page; and
// names the baked letters, so the page's fonts can be cut down to them.
#include <stb/stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/game_sprites.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_bake.h"

namespace {

constexpr const char* kUsage =
    "usage: icon_gen ASSETS_DIR          bake the UI into ASSETS_DIR/ui (fonts/ inside)\n"
    "       icon_gen --app-icons DIR     draw the web page's icons into DIR\n"
    "       icon_gen --baked-letters     print the baked letters as U+XXXX,U+XXXX,...\n";

int Bake(const std::string& assetsDir) {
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

// What a phone asks of an installable page: the launcher icons, one a launcher may crop to
// its own shape, and the home-screen icon of iPhones, which they round themselves.
int DrawAppIcons(const std::string& dir) {
  struct Icon {
    const char* file;
    int size;
    bool fullBleed;
  };
  for (const Icon& icon : {Icon{"icon-192.png", 192, false}, Icon{"icon-512.png", 512, false},
                           Icon{"icon-maskable-512.png", 512, true},
                           Icon{"apple-touch-icon.png", 180, true}}) {
    const sr::Picture picture = sr::PaintAppIcon(icon.size, icon.fullBleed);
    const std::string path = dir + "/" + icon.file;
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                        picture.width * 4)) {
      std::fprintf(stderr, "icon_gen: cannot write %s.\n", path.c_str());
      return 1;
    }
  }
  return 0;
}

int PrintBakedLetters() {
  const char* separator = "";
  for (const char32_t letter : sr::BakedLetters()) {
    std::printf("%sU+%04X", separator, static_cast<unsigned>(letter));
    separator = ",";
  }
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 2 && args[0] == "--app-icons") return DrawAppIcons(args[1]);
  if (args.size() == 1 && args[0] == "--baked-letters") return PrintBakedLetters();
  if (args.size() == 1 && !args[0].starts_with("--")) return Bake(args[0]);
  std::fprintf(stderr, "%s", kUsage);
  return 2;
}
