// The UI bake: an index and its raw pixels. The first byte picks sprites or glyphs, the next
// two give the size of the pixel file, the rest is the index. Damage is refused, never a fault.
#include "fuzz/fuzz_file.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_bake.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const sr::fuzzing::ScratchFolder scratch("ui");
  if (size < 3) return 0;
  const bool glyphs = data[0] & 1;
  // Pixel files in steps of a glyph row (1024 bytes) or of a 16-pixel sprite row.
  const std::size_t step = glyphs ? sr::GlyphAtlas::kSize : 16 * 4;
  const std::size_t pixels = (static_cast<std::size_t>(data[1]) | data[2] << 8) % 64 * step;
  const std::vector<std::uint8_t> zeros(pixels, 0);
  scratch.Write(glyphs ? "glyphs.r8" : "sprites.rgba", zeros.data(), zeros.size());
  scratch.Write(glyphs ? "glyphs.txt" : "sprites.txt", data + 3, size - 3);
  if (glyphs) {
    static sr::GlyphAtlas atlas;
    sr::ReadGlyphBake(scratch.path().string(), atlas, {});
  } else {
    sr::SpriteAtlas atlas;
    if (sr::ReadSpriteBake(scratch.path().string(), atlas))
      for (const sr::Sprite& sprite : atlas.sprites())
        if (!(sprite.uv0.x >= 0 && sprite.uv1.x <= 1 && sprite.uv1.y >= 0 && sprite.uv0.y <= 1))
          __builtin_trap();
  }
  return 0;
}
