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
  int size = 64;
  while (static_cast<long long>(size) * size < area) size *= 2;
  for (;; size *= 2) {
    stbrp_context context;
    std::vector<stbrp_node> nodes(size);
    stbrp_init_target(&context, size, size, nodes.data(), size);
    if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) break;
  }

  AtlasImage& image = atlas.image_;
  image.width = size;
  image.height = size;
  image.channels = 4;
  image.pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
  image.version = 1;
  for (const stbrp_rect& r : rects) {
    auto& [name, picture] = pictures[r.id];
    const int x = r.x + kGap, y = r.y + kGap;
    for (int row = 0; row < picture.height; ++row)
      std::memcpy(&image.pixels[(static_cast<std::size_t>(y + row) * size + x) * 4],
                  &picture.rgba[static_cast<std::size_t>(row) * picture.width * 4],
                  static_cast<std::size_t>(picture.width) * 4);
    const float s = static_cast<float>(size);
    atlas.sprites_.push_back({std::move(name),
                              {x / s, (y + picture.height) / s},
                              {(x + picture.width) / s, y / s},
                              {static_cast<float>(picture.width),
                               static_cast<float>(picture.height)}});
  }
  std::sort(atlas.sprites_.begin(), atlas.sprites_.end(),
            [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  return atlas;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
  const auto it = std::lower_bound(sprites_.begin(), sprites_.end(), name,
                                   [](const Sprite& s, std::string_view n) { return s.name < n; });
  return it != sprites_.end() && it->name == name ? &*it : nullptr;
}

}  // namespace sr
