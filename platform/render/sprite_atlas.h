#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sr {

// Where one picture lies in the atlas; v grows downwards, so uvMin is its top-left corner.
struct SpriteRegion {
  Vec2 uvMin{0, 0};
  Vec2 uvMax{0, 0};
  int width = 0;   // pixels
  int height = 0;  // pixels
};

// Every picture of the game packed into one RGBA texture, found by name. Pictures are drawn
// by our code (or a generator) and added at start-up; world.Service<SpriteAtlas>().
class SpriteAtlas {
 public:
  static constexpr int kSize = 1024;  // pixels along each side

  SpriteAtlas();

  // Packs a picture of `width` x `height` RGBA pixels (rows top first). False, with the
  // atlas unchanged, when it does not fit or a dimension is not positive or the pixel count
  // is wrong. Adding a name again replaces its region.
  bool Add(std::string_view name, int width, int height, const std::vector<std::uint8_t>& rgba);
  const SpriteRegion* Find(std::string_view name) const;

  int width() const { return kSize; }
  int height() const { return kSize; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Changes with every Add, so the GPU copy is refreshed only when needed.
  int version() const { return version_; }

 private:
  struct Entry {
    std::string name;
    SpriteRegion region;
  };
  std::vector<std::uint8_t> pixels_;
  std::vector<Entry> entries_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;  // shelf packing, one pixel gaps
  int version_ = 0;
};

}  // namespace sr
