/*
 * Packs pictures left to right on shelves, one below the other, and lists their names and uv
 * regions for Find. Add works on local copies of the shelf position, so a refusal leaves the atlas
 * as it was.
 */
#include "platform/render/sprite_atlas.h"

#include <algorithm>
#include <cstring>

namespace sr {

SpriteAtlas::SpriteAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize * 4, 0) {
  // A white texel at (0, 0) lets untextured quads share the atlas.
  std::fill_n(pixels_.begin(), 4, std::uint8_t{255});
}

bool SpriteAtlas::Add(std::string_view name, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || width > kSize - 2 || height > kSize - 2) return false;
  if (rgba.size() != static_cast<std::size_t>(width) * height * 4) return false;
  int x = shelfX_, y = shelfY_, shelf = shelfHeight_;
  // At x 1000 on a shelf at y 1 that is 40 high, a picture 30 wide needs 1031 pixels, so it starts
  // a new shelf at x 1, y 42.
  if (x + width + 1 > kSize) {
    x = 1;
    y += shelf + 1;
    shelf = 0;
  }
  if (y + height + 1 > kSize) return false;
  for (int row = 0; row < height; ++row)
    std::memcpy(&pixels_[(static_cast<std::size_t>(y + row) * kSize + x) * 4],
                &rgba[static_cast<std::size_t>(row) * width * 4], static_cast<std::size_t>(width) * 4);
  shelfX_ = x + width + 1;
  shelfY_ = y;
  shelfHeight_ = std::max(shelf, height);
  const float inv = 1.0f / kSize;
  SpriteRegion region{{x * inv, y * inv}, {(x + width) * inv, (y + height) * inv}, width, height};
  ++version_;
  for (Entry& e : entries_)
    if (e.name == name) {
      e.region = region;
      return true;
    }
  entries_.push_back({std::string(name), region});
  return true;
}

// The pointer goes into entries_ and holds only until an Add of a new name, which may move the
// entries.
const SpriteRegion* SpriteAtlas::Find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e.region;
  return nullptr;
}

}  // namespace sr
