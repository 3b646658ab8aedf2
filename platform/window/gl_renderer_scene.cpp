// The renderer's draws of the 3D scene: sky, instanced batches and boxes, blob shadows,
// particles, trails and sprites.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_access.hpp>

#include "platform/render/near_faces.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"
#include "platform/window/gl_draw_state.h"
#include "platform/window/gl_renderer.h"

namespace sr {

using gl::BlendOver;
using gl::FloatAttribute;
using gl::SetColor3;

// Returns the number of draw calls, 0 when the frame wants no sky. Depth writes go back on before
// it returns, because glClear obeys the depth mask too and could not reset depth while it is off.
int GlRenderer::DrawSky(const RenderFrame& frame) {
  if (!frame.drawSky) return 0;
  // After the opaque meshes, on the far plane: only the uncovered pixels are shaded.
  glEnable(GL_DEPTH_TEST);
  // The sky's vertex shader sets z equal to w, which puts each pixel at depth 1, the usual clear
  // value. GL_LESS would reject the sky on untouched pixels; GL_LEQUAL lets it through there and
  // still keeps it behind nearer meshes.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(sky_.id());
  // Cutting the view down to its 3x3 part drops the camera's translation, so the dome stays
  // centred on the eye however far the camera moves.
  const Mat4 rotation = frame.projection * Mat4(glm::mat3(frame.view));
  glUniformMatrix4fv(sky_.Uniform("uViewRotationProjection"), 1, GL_FALSE, &rotation[0][0]);
  SetColor3(sky_.Uniform("uTop"), frame.skyTop);
  SetColor3(sky_.Uniform("uHorizon"), frame.skyHorizon);
  SetColor3(sky_.Uniform("uBottom"), frame.skyBottom);
  glBindVertexArray(skyVao_);
  // Only the rows where the floor leaves sky to show, a pixel wider for rounding.
  const bool band = frame.skyFrom > 0 || frame.skyTo < 1;
  // skyFrom and skyTo are fractions of the target's height, counted from the bottom as glScissor
  // does. With 720 rows, skyFrom 0.5 and skyTo 1, from is 360 - 1 = 359 and to is 721 clamped to
  // 720, so 361 rows are open to drawing.
  if (band) {
    const int height = static_cast<int>(target_.y);
    const int from = std::max(0, static_cast<int>(std::floor(frame.skyFrom * target_.y)) - 1);
    const int to = std::min(height, static_cast<int>(std::ceil(frame.skyTo * target_.y)) + 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, from, static_cast<int>(target_.x), to - from);
  }
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
  if (band) glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  return 1;
}

// One pass over the frame's batches, keeping those whose transparency matches. They are drawn in
// list order, so blended surfaces must already be sorted in frame.batches. The result counts GL
// draw calls, not batches: a batch of cubes can add two.
int GlRenderer::DrawBatches(const RenderFrame& frame, bool transparent) {
  auto first = std::find_if(frame.batches.begin(), frame.batches.end(),
                            [&](const MeshBatch& b) { return b.transparent == transparent; });
  if (first == frame.batches.end()) return 0;
  if (!transparent)
    instanceBuffer_.Upload(frame.instances.data(), frame.instances.size() * sizeof(InstanceData));
  // Looked up once and only compared, never dereferenced: a batch counts as boxes by the identity
  // of its mesh, so another mesh of the same shape takes the ordinary path.
  static const Mesh* const unitCube = BuiltinMesh("Cube").get();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our views mirror z (see Camera::ViewMatrix), so front faces wind clockwise on screen.
  glFrontFace(GL_CW);
  if (transparent) {
    BlendOver();
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  GlProgram* mesh = UseFogged(mesh_);
  if (!mesh) return 0;
  glUniformMatrix4fv(mesh->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  glUniform3fv(mesh->Uniform("uLightDirection"), 1, &frame.lightDirection[0]);
  SetColor3(mesh->Uniform("uLightColor"), frame.lightColor);
  SetColor3(mesh->Uniform("uAmbient"), settings().ambientLight);
  glUniform3fv(mesh->Uniform("uCameraPosition"), 1, &frame.cameraPosition[0]);
  // At 0 the fragment shader writes alpha 1 whatever the instance's colour holds; at 1 it passes
  // the interpolated alpha on to the blending.
  glUniform1f(mesh->Uniform("uBlended"), transparent ? 1.0f : 0.0f);

  int calls = 0;
  for (auto it = first; it != frame.batches.end(); ++it) {
    const MeshBatch& batch = *it;
    if (batch.transparent != transparent || batch.instanceCount == 0) continue;
    // The ground a few depth steps back and no more: a slope term would let the sides of the
    // pieces sunk into a slanting floor show through it in the distance.
    if (batch.ground) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(0, 4);
    }
    // Blended cubes stay on the ordinary path because DrawBoxes draws all boxes of one winding
    // before the other, which would upset their back-to-front order.
    if (!transparent && batch.mesh.get() == unitCube) {
      calls += DrawBoxes(frame, batch);
    } else {
      DrawInstances(batch.mesh, instanceBuffer_.id(), batch.firstInstance, batch.instanceCount);
      ++calls;
    }
    // Switched off batch by batch, so that pieces following the ground in the list keep their true
    // depth.
    if (batch.ground) glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glDepthMask(GL_TRUE);
  return calls;
}

// Draws count instances starting at record first of the given buffer. The start is put into the
// attribute offsets, as OpenGL 3.3 and ES 3.0 have no draw call that takes a base instance.
void GlRenderer::DrawInstances(const std::shared_ptr<const Mesh>& mesh, GLuint buffer, int first,
                               int count) {
  // DrawBoxes relies on this when all its boxes share one winding and the other half is empty.
  if (count == 0) return;
  GpuMesh* gpu = MeshFor(mesh);
  glBindVertexArray(gpu->vao);
  // An attribute pointer remembers the buffer bound when it is set, so this bind has to come
  // before the FloatAttribute calls.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
  // A mat4 input takes four consecutive locations, one per column: iModel fills 4 to 7, which puts
  // iColor at 8 and iParams at 9, as the mesh vertex shader declares them.
  for (int column = 0; column < 4; ++column)
    FloatAttribute(4 + column, 4, sizeof(InstanceData),
                   base + offsetof(InstanceData, model) + column * sizeof(Vec4), 1);
  FloatAttribute(8, 4, sizeof(InstanceData), base + offsetof(InstanceData, color), 1);
  FloatAttribute(9, 4, sizeof(InstanceData), base + offsetof(InstanceData, params), 1);
  glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
}

// Draws a batch of cubes with meshes holding only near faces, after FacingEye has re-placed each
// box for the current camera. The new matrices depend on the eye, so they go into a buffer of
// their own and are rebuilt on each call.
int GlRenderer::DrawBoxes(const RenderFrame& frame, const MeshBatch& batch) {
  // The boxes of each winding in draw order: the even ones from the front of the list, the
  // mirrored ones from its back, then turned round.
  boxes_.resize(static_cast<std::size_t>(batch.instanceCount));
  // With five boxes of which 1 and 3 are reversed, boxes 0, 2 and 4 fill slots 0 to 2, box 1 goes
  // to slot 4 and box 3 to slot 3. Reversing slots 3 and 4 restores the order 1, 3.
  int even = 0, odd = batch.instanceCount;
  for (int i = 0; i < batch.instanceCount; ++i) {
    InstanceData box = frame.instances[static_cast<std::size_t>(batch.firstInstance + i)];
    const FacingPlacement placed = FacingEye(box.model, frame.cameraPosition);
    box.model = placed.model;
    boxes_[static_cast<std::size_t>(placed.reversed ? --odd : even++)] = box;
  }
  std::reverse(boxes_.begin() + odd, boxes_.end());
  boxBuffer_.Upload(boxes_.data(), boxes_.size() * sizeof(InstanceData));
  DrawInstances(NearFaces(false), boxBuffer_.id(), 0, even);
  // After the loop even equals odd, so the mirrored boxes begin at index even and take up the rest
  // of the buffer.
  DrawInstances(NearFaces(true), boxBuffer_.id(), even, batch.instanceCount - even);
  return (even > 0 ? 1 : 0) + (even < batch.instanceCount ? 1 : 0);
}

int GlRenderer::DrawShadows(const RenderFrame& frame) {
  if (frame.shadows.empty()) return 0;
  shadowBuffer_.Upload(frame.shadows.data(), frame.shadows.size() * sizeof(ShadowBlob));
  glUseProgram(shadow_.id());
  glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // The negative offset pulls the blobs towards the eye, so they pass the depth test against the
  // surface they lie almost flat upon.
  glPolygonOffset(-1, -4);
  // Darkens what lies under each blob (the frame has merged blobs that share a spot).
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // The colour becomes what is there times (1 - alpha), and the target's own alpha is kept. At the
  // centre of a blob of strength 0.5, a floor value of 0.8 turns into 0.4.
  glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glBindVertexArray(shadowVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.shadows.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return 1;
}

// Draws each particle as one instance of a six-vertex quad spread along the camera's right and up
// axes, so it faces the viewer. Particles blend in the order of frame.particles.
int GlRenderer::DrawParticles(const RenderFrame& frame) {
  if (frame.particles.empty()) return 0;
  particleBuffer_.Upload(frame.particles.data(), frame.particles.size() * sizeof(ParticleDot));
  GlProgram* particle = UseFogged(particle_);
  if (!particle) return 0;
  glUniformMatrix4fv(particle->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  // The camera's axes are the view matrix's rows (its z is mirrored, x and y are not).
  const Vec3 right = Vec3(glm::row(frame.view, 0));
  const Vec3 up = Vec3(glm::row(frame.view, 1));
  glUniform3fv(particle->Uniform("uCameraRight"), 1, &right[0]);
  glUniform3fv(particle->Uniform("uCameraUp"), 1, &up[0]);
  glUniform3fv(particle->Uniform("uCameraPosition"), 1, &frame.cameraPosition[0]);
  glEnable(GL_DEPTH_TEST);
  // Particles are hidden by nearer solid things but leave no depth themselves; otherwise the faded
  // rim of one would cut a hole in those drawn behind it later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  BlendOver();
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.particles.size()));
  glDepthMask(GL_TRUE);
  return 1;
}

// Draws a list of world-space triangles, three vertices each, with the given program. Passing
// sprite_ itself, recognised by its address, also binds the sprite picture; without the UI service
// or its assets, sprites are skipped.
int GlRenderer::DrawColorVertices(const RenderFrame& frame, const std::vector<ColorVertex>& vertices,
                                  Fogged& fogged) {
  if (vertices.empty()) return 0;
  if (&fogged == &sprite_) {
    const UiSystem* ui = world().Service<UiSystem>();
    if (!ui || !ui->assets()) return 0;
    BindTexture(sprites_, &ui->assets()->sprites().image(), GL_TEXTURE0);
  }
  vertexBuffer_.Upload(vertices.data(), vertices.size() * sizeof(ColorVertex));
  glBindVertexArray(colorVao_);
  FloatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
  FloatAttribute(1, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
  FloatAttribute(2, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
  // World text uses the same vertex array and feeds attribute 3 from its own vertex layout. Here
  // the array is turned off and the constant 0, meaning no outline, takes its place, so no
  // leftover pointer is read with the wrong stride.
  glDisableVertexAttribArray(3);
  glVertexAttrib1f(3, 0);
  GlProgram* program = UseFogged(fogged);
  if (!program) return 0;
  glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  glUniform3fv(program->Uniform("uCameraPosition"), 1, &frame.cameraPosition[0]);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  BlendOver();
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDepthMask(GL_TRUE);
  return 1;
}

}  // namespace sr
