#pragma once

namespace sr::shaders {

// GLSL bodies shared by OpenGL 3.3 core and OpenGL ES 3.0 (the #version line is added when
// they are compiled).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kColorVertex;
extern const char* const kColorFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace sr::shaders
