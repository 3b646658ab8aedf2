#pragma once

#include <string>

#include "platform/window/gl_api.h"
#include "platform/window/gl_program.h"

namespace sr {

class Log;

// The most pixels the 3D scene is drawn with (720 x 1280); larger windows scale it up.
inline constexpr double kMostScenePixels = 720.0 * 1280.0;
// The share of the window's width and height, in percent, that its scene is drawn at.
int SceneScalePercent(int width, int height);

// Where a frame is drawn: the window's framebuffer, a multisampled target resolved into it,
// or a scene target below the window's resolution scaled up over it. Each target is made on
// first use and remade when the window's size changes. Needs the window's context current
// for its whole life.
class GlFrameTargets {
 public:
  // `samples` > 1 draws into a multisampled target of that many samples.
  GlFrameTargets(Log& log, bool gles, int samples);
  ~GlFrameTargets();
  GlFrameTargets(const GlFrameTargets&) = delete;
  GlFrameTargets& operator=(const GlFrameTargets&) = delete;

  // Builds the upscale program and reads the window's own depth buffer; false with one
  // sentence in `error`.
  bool Init(std::string& error);

  // The multisampled target (made or resized as needed), else the window's framebuffer;
  // Present resolves the target into the window's.
  void Bind(int width, int height);
  void Present(int width, int height);
  // The target of a scene drawn below the window's resolution, or at it for a window with no
  // depth buffer; false where it cannot be made.
  bool BindScaled(int width, int height);
  // Draws that scene over the whole window; returns the draw call.
  int PresentScaled(int width, int height);

  int samples() const { return samples_; }
  bool scaleDown() const { return scaleDown_; }      // false where the scaled target cannot be made
  bool windowDepth() const { return windowDepth_; }  // the window's framebuffer has a depth buffer

 private:
  Log& log_;
  bool gles_;
  int samples_;
  GLuint framebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
  int targetWidth_ = 0, targetHeight_ = 0;
  GLuint scaledFramebuffer_ = 0, scaledColor_ = 0, scaledDepth_ = 0;
  int scaledWidth_ = 0, scaledHeight_ = 0;
  bool scaleDown_ = true;
  bool windowDepth_ = true;
  GlProgram upscale_;
  GLuint upscaleVao_ = 0;
};

}  // namespace sr
