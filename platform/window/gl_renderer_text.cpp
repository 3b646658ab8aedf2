// The renderer's letters and interface: world text in the scene, then the UI draw list.
#include <cstddef>
#include <string>

#include "platform/render/text_mesh.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "platform/window/gl_draw_state.h"
#include "platform/window/gl_renderer.h"
#include "platform/window/gl_shaders.h"

namespace sr {

using gl::BlendOver;
using gl::FloatAttribute;

namespace {

// UI shader variants: the texture kind, then one bit each for rounded corners, a radial fill
// and a glyph outline.
constexpr int kRounded = 4, kRadial = 8, kOutline = 16;

// Turns a variant number into the #define lines that the UI fragment shader tests. Variant 5 is 4
// + 1, giving KIND 1 and ROUNDED 1 with RADIAL and OUTLINE 0: a sprite with round corners.
std::string UiDefines(int variant) {
  return "#define KIND " + std::to_string(variant & 3) + "\n#define ROUNDED " +
         std::to_string((variant & kRounded) ? 1 : 0) + "\n#define RADIAL " +
         std::to_string((variant & kRadial) ? 1 : 0) + "\n#define OUTLINE " +
         std::to_string((variant & kOutline) ? 1 : 0) + "\n#define FAINTEST " +
         std::to_string(kFaintestUiAlpha) + "\n";
}

}  // namespace

// Gathers the letters of all texts into one vertex list and draws them with a single call. Returns
// 0 without drawing when there is no text, no font or no glyph to show.
int GlRenderer::DrawWorldText(const RenderFrame& frame) {
  if (frame.texts.empty()) return 0;
  UiSystem* ui = world().Service<UiSystem>();
  Font* font = ui && ui->assets() ? ui->assets()->font(false) : nullptr;
  if (!font) return 0;
  textVertices_.clear();
  for (const TextItem& item : frame.texts) {
    const TextMesh& text = *item.text;
    // Holds the glyphs of one text at a time, while textVertices_ keeps growing across the whole
    // frame.
    glyphQuads_.clear();
    LayoutWorldText(text, *font, glyphQuads_);
    const Vec4 color{text.color.r, text.color.g, text.color.b, text.color.a};
    // Appends two triangles per glyph, a b c and a c d. The corners lie in the text's own z = 0
    // plane and are moved to world space here, since texts with different matrices share one draw
    // call.
    const auto addGlyphs = [&](Vec4 tint, float outline) {
      for (const GlyphQuad& g : glyphQuads_) {
        auto at = [&](float x, float y) { return Vec3(item.model * Vec4(x, y, 0, 1)); };
        const TextVertex a{at(g.min.x, g.min.y), g.uv0, tint, outline};
        const TextVertex b{at(g.max.x, g.min.y), {g.uv1.x, g.uv0.y}, tint, outline};
        const TextVertex c{at(g.max.x, g.max.y), g.uv1, tint, outline};
        const TextVertex d{at(g.min.x, g.max.y), {g.uv0.x, g.uv1.y}, tint, outline};
        textVertices_.insert(textVertices_.end(), {a, b, c, a, c, d});
      }
    };
    // Every dark outline of a text before its fills, so no outline covers a neighbour's fill.
    if (text.outline) addGlyphs(Vec4(0, 0, 0, color.w), 1.0f);
    // The fill lies at the same depth as its outline. Depth writes are off during the draw, so the
    // two are layered purely by their order in the vertex list.
    addGlyphs(color, 0.0f);
  }
  if (textVertices_.empty()) return 0;
  // Laying out may have added letters to the atlas: upload after it.
  BindTexture(glyphs_, &ui->assets()->glyphs().image(), GL_TEXTURE0);
  vertexBuffer_.Upload(textVertices_.data(), textVertices_.size() * sizeof(TextVertex));
  glBindVertexArray(colorVao_);
  FloatAttribute(0, 3, sizeof(TextVertex), offsetof(TextVertex, position));
  FloatAttribute(1, 2, sizeof(TextVertex), offsetof(TextVertex, uv));
  FloatAttribute(2, 4, sizeof(TextVertex), offsetof(TextVertex, color));
  FloatAttribute(3, 1, sizeof(TextVertex), offsetof(TextVertex, outline));
  GlProgram* program = UseFogged(text_);
  if (!program) return 0;
  glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  glUniform3fv(program->Uniform("uCameraPosition"), 1, &frame.cameraPosition[0]);
  const float edge = GlyphAtlas::EdgeLevel();
  glUniform1f(program->Uniform("uEdge"), edge);
  // The distance field grows towards the inside of a letter, so a lower threshold lies further
  // out: the rim reaches beyond the fill by the width over which the field falls 0.22.
  glUniform1f(program->Uniform("uOutlineEdge"), edge - 0.22f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  BlendOver();
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size()));
  glDepthMask(GL_TRUE);
  return 1;
}

// Builds each variant on first use and keeps it in uiPrograms_, which owns it; callers only borrow
// the pointer. A failed build is stored as null, so it is logged once and not tried again every
// frame.
GlProgram* GlRenderer::UiProgram(int variant) {
  auto it = uiPrograms_.find(variant);
  if (it != uiPrograms_.end()) return it->second.get();
  auto program = std::make_unique<GlProgram>();
  std::string error;
  GlProgram* made = nullptr;
  if (program->Build("interface", shaders::kUiVertex, shaders::kUiFragment, gles_, error,
                     UiDefines(variant))) {
    // glUniform acts on the program in use, and sampler settings stay with that program, so they
    // are set just once here. Units 0 and 1 must match the ones DrawUi binds the sprites and
    // glyphs to.
    glUseProgram(program->id());
    glUniform1i(program->Uniform("uSprites"), 0);
    glUniform1i(program->Uniform("uGlyphs"), 1);
    made = program.get();
  } else {
    world().log().Warning(error);
    program.reset();
  }
  uiPrograms_[variant] = std::move(program);
  return made;
}

// Draws the quads from firstQuad onwards in three steps: pick a shader variant for each quad, let
// uiGrouper_ collect them into runs, then build the vertices run by run and issue one call per
// run. Returns the number of calls.
int GlRenderer::DrawUi(const UiDrawList& list, std::size_t firstQuad) {
  if (firstQuad >= list.quads.size()) return 0;
  // The vertex shader divides positions by this size, so a list without one falls back to the
  // screen's.
  const Vec2 size = list.screenSize.x > 0 && list.screenSize.y > 0
                        ? list.screenSize
                        : Vec2(screen().width(), screen().height());
  uiVertices_.clear();
  uiRuns_.clear();
  // Indexed like list.quads, so entries before firstQuad are not filled in by this call; grouping
  // therefore starts at firstQuad as well.
  uiKinds_.resize(list.quads.size());
  for (std::size_t i = firstQuad; i < list.quads.size(); ++i) {
    const UiQuad& q = list.quads[i];
    // Faded-out panels, shrunk pop-ups and parts slid off screen cost no run and no pixel.
    if (!QuadShows(q, size)) {
      uiKinds_[i] = -1;
      continue;
    }
    // The low two bits hold the texture kind and the rest are flags: a round-cornered sprite with
    // a radial fill gives 1 + 4 + 8 = 13, an outlined glyph 2 + 16 = 18.
    int variant = q.texture == UiTexture::Sprites ? 1 : q.texture == UiTexture::Glyphs ? 2 : 0;
    // An outline shows only if its edge lies outside the letter's. The margin absorbs rounding:
    // with a glyph edge of 0.5, an outline edge of 0.4995 still counts as none and gets the
    // cheaper shader.
    if (variant == 2 && q.outlineEdge < list.glyphEdge - 1e-3f) variant |= kOutline;
    if (variant != 2 && q.cornerRadius > 0) variant |= kRounded;
    if (q.fill == UiFill::Radial360) variant |= kRadial;
    uiKinds_[i] = variant;
  }
  uiGrouper_.Group(list, firstQuad, uiKinds_);
  for (const UiRunGrouper::Run& group : uiGrouper_.runs()) {
    // The count stays 0 until the run's quads are added. A run of three quads following two others
    // starts at vertex 12 and ends up with 18.
    uiRuns_.push_back({group.kind, static_cast<int>(uiVertices_.size()), 0});
    for (std::uint32_t i : group.quads) {
      const UiQuad& q = list.quads[i];
      // The axes may be rotated, so their lengths give the quad's real width and height, which the
      // shader needs to keep corner radii in pixels.
      const Vec4 shape{glm::length(q.axisX), glm::length(q.axisY), 0, q.fillClockwise ? 1.0f : 0.0f};
      const Vec4 params{q.cornerRadius, q.outlineEdge, q.fillAmount, q.fillStartDegrees};
      const Vec4 color{q.color.r, q.color.g, q.color.b, q.color.a};
      const Vec4 outline{q.outlineColor.r, q.outlineColor.g, q.outlineColor.b, q.outlineColor.a};
      auto corner = [&](float s, float t) {
        return UiVertex{q.origin + q.axisX * s + q.axisY * t, {s, t},
                        q.uv0 + (q.uv1 - q.uv0) * Vec2(s, t), color, outline, params, shape};
      };
      const UiVertex a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
      uiVertices_.insert(uiVertices_.end(), {a, b, c, a, c, d});
    }
    uiRuns_.back().vertexCount = static_cast<int>(uiVertices_.size()) - uiRuns_.back().firstVertex;
  }
  if (uiVertices_.empty()) return 0;
  BindTexture(sprites_, list.sprites, GL_TEXTURE0);
  BindTexture(glyphs_, list.glyphs, GL_TEXTURE1);
  uiBuffer_.Upload(uiVertices_.data(), uiVertices_.size() * sizeof(UiVertex));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  BlendOver();
  glBindVertexArray(uiVao_);
  int calls = 0;
  // Runs keep the order of overlapping quads; each draws with the cheapest shader its quads allow.
  for (const UiRun& run : uiRuns_) {
    GlProgram* program = UiProgram(run.variant);
    // A variant that failed to build loses only its own runs; the rest of the interface is still
    // drawn.
    if (!program) continue;
    glUseProgram(program->id());
    glUniform2f(program->Uniform("uScreen"), size.x, size.y);
    glUniform1f(program->Uniform("uGlyphEdge"), list.glyphEdge);
    glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    ++calls;
  }
  // The glyphs were bound on unit 1, so unit 0 is made active again for later texture calls that
  // do not choose a unit.
  glActiveTexture(GL_TEXTURE0);
  return calls;
}

}  // namespace sr
