/*
 * Packs separate pictures into one RGBA texture and finds them again by name. Both ways of
 * building an atlas end by sorting the sprites, because Find searches them by halving. Pixel rows
 * run from the top while a sprite's corners are its bottom-left and top-right, so uv0 holds the
 * larger v.
 */
#include "platform/ui/sprite_atlas.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cstring>

namespace sr {

namespace {
constexpr int kGap = 2;  // clear texels around each picture
}

SpriteAtlas SpriteAtlas::Pack(std::vector<std::pair<std::string, Picture>> pictures) {
  SpriteAtlas atlas;
  std::vector<stbrp_rect> rects(pictures.size());
  long long area = 0;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = pictures[i].second.width + kGap * 2;
    rects[i].h = pictures[i].second.height + kGap * 2;
    area += static_cast<long long>(rects[i].w) * rects[i].h;
  }
  // Sizes in growing area: 64×32, 64×64, 128×64, ...
  int width = 64, height = 32;
  const auto grow = [&] { width == height ? width *= 2 : height *= 2; };
  while (static_cast<long long>(width) * height < area) grow();
  // Enough total area does not mean the rectangles fit, so each failure tries the next size with a
  // fresh context. An empty list packs at once and leaves a 64×32 atlas.
  for (;; grow()) {
    stbrp_context context;
    // With one node per texel of width the packer need not round widths up.
    std::vector<stbrp_node> nodes(width);
    stbrp_init_target(&context, width, height, nodes.data(), width);
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) break;
  }

  AtlasImage& image = atlas.image_;
  image.width = width;
  image.height = height;
  image.channels = 4;
  image.pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  image.version = 1;
  for (const stbrp_rect& r : rects) {
    auto& [name, picture] = pictures[r.id];
    // The packed rectangle includes the gap on each side, so a 10×6 picture reserves 14×10 and
    // neighbours end up at least 4 texels apart.
    const int x = r.x + kGap, y = r.y + kGap;
    for (int row = 0; row < picture.height; ++row)
      std::memcpy(&image.pixels[(static_cast<std::size_t>(y + row) * width + x) * 4],
                  &picture.rgba[static_cast<std::size_t>(row) * picture.width * 4],
                  static_cast<std::size_t>(picture.width) * 4);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // In a 64×32 atlas, a 10×6 picture at x 2, y 2 gets uv0 (0.03125, 0.25) and uv1 (0.1875,
    // 0.0625).
    atlas.sprites_.push_back(
        {std::move(name),
         {x / w, (y + picture.height) / h},
         {(x + picture.width) / w, y / h},
         {static_cast<float>(picture.width), static_cast<float>(picture.height)}});
  }
  std::sort(atlas.sprites_.begin(), atlas.sprites_.end(),
            [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  return atlas;
}

SpriteAtlas SpriteAtlas::FromParts(AtlasImage image, std::vector<Sprite> sprites) {
  SpriteAtlas atlas;
  atlas.image_ = std::move(image);
  atlas.sprites_ = std::move(sprites);
  std::sort(atlas.sprites_.begin(), atlas.sprites_.end(),
            [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  return atlas;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  const auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                                   [](const Sprite& s, std::string_view n) { return s.name < n; });
  // The search stops at the first name not below the wanted one, so a missing name lands on its
  // successor or the end and gives null. The pointer refers into sprites_ and must not outlive it.
  return it != sprites_.end() && it->name == name ? &*it : nullptr;
}

}  // namespace sr
