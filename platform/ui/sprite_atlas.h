#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_draw_list.h"

namespace sr {

// A named picture in the sprite atlas.
struct Sprite {
  std::string name;
  Vec2 uv0{0, 0};   // texture coordinates of the picture's bottom-left corner
  Vec2 uv1{1, 1};   // and of its top-right corner
  Vec2 size{0, 0};  // pixels
};

// An RGBA picture with rows from the top, as painted.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// The game's pictures packed into one RGBA texture (straight alpha).
class SpriteAtlas {
 public:
  // Packs the pictures (stb_rect_pack) into the smallest power-of-two atlas (square, or twice
  // as wide as tall) that holds them, leaving a clear border around each so filtering never bleeds.
  static SpriteAtlas Pack(std::vector<std::pair<std::string, Picture>> pictures);

  // An atlas packed earlier (the build-time bake).
  static SpriteAtlas FromParts(AtlasImage image, std::vector<Sprite> sprites);

  const Sprite* Find(std::string_view name) const;
  const std::vector<Sprite>& sprites() const { return sprites_; }
  const AtlasImage& image() const { return image_; }

 private:
  std::vector<Sprite> sprites_;  // sorted by name
  AtlasImage image_;
};

}  // namespace sr
