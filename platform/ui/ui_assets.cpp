/*
 * Finds the data folder and builds the fonts, the glyph atlas and the sprite atlas from it. Load
 * takes the fonts first, because baked glyphs are matched against the loaded faces. A missing font
 * or bake does not end the load.
 */
#include "platform/ui/ui_assets.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/ui/game_sprites.h"
#include "platform/ui/ui_bake.h"

namespace sr {

namespace {

// With the error_code overload a path that cannot be examined gives false instead of an exception.
bool IsDir(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

}  // namespace

std::string FindAssetsDir() {
  // An unset or empty variable, or one that names no folder, falls through to the next place.
  if (const char* env = std::getenv("STACKRUN_ASSETS"); env && *env && IsDir(env)) return env;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // The first step up drops the program's name, the second its folder: /opt/game/bin/run leads
    // to /opt/game/assets.
    const auto beside = exe.parent_path().parent_path() / "assets";
    if (IsDir(beside)) return beside.string();
  }
#ifdef STACKRUN_BUILD_ASSETS
  if (IsDir(STACKRUN_BUILD_ASSETS)) return STACKRUN_BUILD_ASSETS;
#endif
  return {};
}

std::unique_ptr<UiAssets> UiAssets::Load(const std::string& assetsDir,
                                         std::vector<std::string>& problems, bool useBake) {
  // std::make_unique cannot reach the private constructor.
  std::unique_ptr<UiAssets> assets(new UiAssets());
  const std::filesystem::path fonts = std::filesystem::path(assetsDir) / "fonts";
  std::string error;
  assets->regular_ = Font::Load((fonts / "DejaVuSans.ttf").string(), assets->glyphs_, error);
  if (!assets->regular_) problems.push_back(error + " Texts will not show.");
  assets->bold_ = Font::Load((fonts / "DejaVuSans-Bold.ttf").string(), assets->glyphs_, error);
  if (!assets->bold_) problems.push_back(error + " Bold texts use the regular face.");
  const std::string baked = (std::filesystem::path(assetsDir) / "ui").string();
  if (!useBake || !ReadSpriteBake(baked, assets->sprites_))
    assets->sprites_ = SpriteAtlas::Pack(PaintGameSprites());
  // Either pointer may be null here; ReadGlyphBake skips such faces. Its result can be ignored,
  // since letters can still be rendered when first drawn.
  if (useBake) ReadGlyphBake(baked, assets->glyphs_, {assets->regular_.get(), assets->bold_.get()});
  return assets;
}

Font* UiAssets::font(bool bold) const {
  if (bold && bold_) return bold_.get();
  return regular_ ? regular_.get() : bold_.get();
}

}  // namespace sr
