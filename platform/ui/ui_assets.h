#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/sprite_atlas.h"

namespace sr {

// The folder of run-time data: $STACKRUN_ASSETS, else ../assets beside the program, else the
// build tree's assets. Empty when none of them exists.
std::string FindAssetsDir();

// What the UI draws with: the glyph atlas with DejaVu Sans (regular and bold) and the sprite
// atlas of the game's pictures. Built once per run; the renderer uploads both atlases.
class UiAssets {
 public:
  // Loads fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf from `assetsDir`, and the
  // sprites and common letters baked into ui/ at build time (see ui_bake.h); without a bake,
  // or with `useBake` off, it paints the sprites itself and renders letters as they are
  // first drawn. A font that cannot be read is reported in `problems` (one sentence each)
  // and its texts draw nothing; the rest still works.
  static std::unique_ptr<UiAssets> Load(const std::string& assetsDir,
                                        std::vector<std::string>& problems, bool useBake = true);

  // Bold falls back to regular; null when neither face loaded.
  Font* font(bool bold) const;
  GlyphAtlas& glyphs() { return glyphs_; }
  const GlyphAtlas& glyphs() const { return glyphs_; }
  const SpriteAtlas& sprites() const { return sprites_; }

 private:
  UiAssets() = default;
  GlyphAtlas glyphs_;
  std::unique_ptr<Font> regular_;
  std::unique_ptr<Font> bold_;
  SpriteAtlas sprites_;
};

}  // namespace sr
