#pragma once

#include <string>
#include <vector>

namespace sr {

class Font;
class GlyphAtlas;
class SpriteAtlas;
class UiAssets;

// The UI's pictures and common letters, prepared at build time by tools/icon_gen so start-up
// neither paints sprites nor renders distance fields. In `<assets>/ui/`: sprites.rgba (raw
// pixels) with sprites.txt (the atlas size, then one "name x y width height" line per
// picture), and glyphs.r8 (the atlas rows in use) with glyphs.txt (that row count, then per
// face its file fingerprint and one line per glyph).

// The letters baked for each face: printable ASCII, Latin-1, a few typographic marks and the
// symbols the interface shows. The web page's fonts hold these letters only.
std::u32string BakedLetters();

bool WriteUiBake(const std::string& dir, const UiAssets& assets, std::string& error);
// False when the files are absent or damaged, leaving `out` as it was.
bool ReadSpriteBake(const std::string& dir, SpriteAtlas& out);
// Restores the atlas and gives each face its glyphs, when the face's fingerprint matches.
bool ReadGlyphBake(const std::string& dir, GlyphAtlas& atlas, const std::vector<Font*>& faces);

}  // namespace sr
