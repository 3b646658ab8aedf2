/*
 * Chooses and manages the framebuffer a frame is drawn into: the window's own, a multisampled one,
 * or a smaller textured one for the scene. A caller binds a target with Bind or BindScaled, draws,
 * then calls the matching Present or PresentScaled to move the picture into the window. Storage is
 * allocated on the first bind and again when the size changes, under the same GL names. When the
 * driver refuses a target, samples_ or scaleDown_ records it so that later frames can take another
 * route.
 */
#include "platform/window/gl_frame_targets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/window/gl_shaders.h"

namespace sr {

// Both sides shrink by one factor, so that factor is the square root of the pixel ratio. For 1080
// x 1920 the ratio is 921600 / 2073600 = 0.444, its root is 0.667, and the cast cuts 66.7 to 66.
// Cutting rather than rounding keeps the scene under the limit; the floor of 1 keeps an enormous
// window from getting 0 percent.
int SceneScalePercent(int width, int height) {
  const double pixels = static_cast<double>(width) * height;
  if (pixels <= kMostScenePixels) return 100;
  return std::max(1, static_cast<int>(std::sqrt(kMostScenePixels / pixels) * 100));
}

// A request for 1 sample or fewer is stored as 0, so samples_ == 0 is the single test for drawing
// without multisampling.
GlFrameTargets::GlFrameTargets(Log& log, bool gles, int samples)
    : log_(log), gles_(gles), samples_(samples > 1 ? samples : 0) {}

GlFrameTargets::~GlFrameTargets() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  const GLuint renderbuffers[] = {colorBuffer_, depthBuffer_, scaledDepth_};
  glDeleteRenderbuffers(3, renderbuffers);
  if (scaledFramebuffer_) glDeleteFramebuffers(1, &scaledFramebuffer_);
  if (scaledColor_) glDeleteTextures(1, &scaledColor_);
  if (upscaleVao_) glDeleteVertexArrays(1, &upscaleVao_);
}

bool GlFrameTargets::Init(std::string& error) {
  if (!upscale_.Build("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment, gles_, error))
    return false;
  // The upscale's triangles come from their vertex numbers alone.
  glGenVertexArrays(1, &upscaleVao_);
  // A window opened large enough to have its scene scaled has no depth buffer (see Window).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Asking for the depth size when no depth buffer is attached is a GL error, which would stay set
  // until the next glGetError. The kind is read first so that the size is asked for only when
  // there is one.
  GLint depthKind = GL_NONE, depthBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthKind);
  if (depthKind != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  windowDepth_ = depthBits > 0;
  return true;
}

void GlFrameTargets::Bind(int width, int height) {
  if (samples_ == 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (width != targetWidth_ || height != targetHeight_) {
    if (!framebuffer_) {
      glGenFramebuffers(1, &framebuffer_);
      glGenRenderbuffers(1, &colorBuffer_);
      glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log_.Warning("Multisampling is not available here, so edges are drawn unsmoothed.");
      // With samples_ at 0, later calls of Bind and Present take their early return, so the
      // warning is logged once and the objects already made wait for the destructor.
      samples_ = 0;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    targetWidth_ = width;
    targetHeight_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

bool GlFrameTargets::BindScaled(int width, int height) {
  if (width != scaledWidth_ || height != scaledHeight_) {
    if (!scaledFramebuffer_) {
      glGenFramebuffers(1, &scaledFramebuffer_);
      glGenTextures(1, &scaledColor_);
      glGenRenderbuffers(1, &scaledDepth_);
    }
    glBindTexture(GL_TEXTURE_2D, scaledColor_);
    // On the desktop in the window's own byte order: a software rasteriser then copies and
    // scales it to the window on its fast path, about twice as fast.
    if (gles_)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, kDesktopWindowByteOrder,
                   GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      log_.Warning("The scene cannot be drawn below the window's resolution here.");
      // The incomplete framebuffer is still bound on this path, so the caller has to bind another
      // target before drawing, as GlRenderer::Submit does through Bind.
      scaleDown_ = false;
      return false;
    }
    scaledWidth_ = width;
    scaledHeight_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
  return true;
}

void GlFrameTargets::Present(int width, int height) {
  if (samples_ == 0) return;
  // Resolves the samples into the window's framebuffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  // A multisample resolve needs source and destination rectangles of equal size, so the target has
  // to match the window exactly. Only colour is copied; the depth has done its work by now.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int GlFrameTargets::PresentScaled(int width, int height) {
  // Two textured triangles that make the window's rectangle: a software rasteriser scales
  // a rectangle on its fast path. One larger triangle over the window took ~2 ms more at
  // 1080 x 1920 on llvmpipe, a scaling blit ten times as long.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // The scene's draws may have left these on. The rectangle has to replace each pixel of the
  // window, which was not itself cleared on this route.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(upscale_.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scaledColor_);
  glUniform1i(upscale_.Uniform("uScene"), 0);
  glBindVertexArray(upscaleVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  return 1;
}

}  // namespace sr
