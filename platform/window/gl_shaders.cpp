#include "platform/window/gl_shaders.h"

namespace sr::shaders {

namespace {

// Distance fog, built per mode (FOG 0 off, 1 linear, 2 exponential, 3 exponential squared)
// so each pixel pays only for its own: t = distance x uFog.x; linear keeps
// clamp(uFog.y - t), the others exp2(-t) and exp2(-t * t).
#define SR_FOG                                                             \
  "uniform vec2 uFog;\n"                                                   \
  "uniform vec3 uFogColor;\n"                                              \
  "vec3 ApplyFog(vec3 color, float distance) {\n"                          \
  "  float t = distance * uFog.x;\n"                                       \
  "#if FOG == 1\n"                                                         \
  "  return mix(uFogColor, color, clamp(uFog.y - t, 0.0, 1.0));\n"         \
  "#elif FOG == 2\n"                                                       \
  "  return mix(uFogColor, color, exp2(-t));\n"                            \
  "#elif FOG == 3\n"                                                       \
  "  return mix(uFogColor, color, exp2(-t * t));\n"                        \
  "#else\n"                                                                \
  "  return color;\n"                                                      \
  "#endif\n"                                                               \
  "}\n"

}  // namespace

// Lit per vertex, as on a phone: the meshes are low-poly with flat faces, so diffuse light
// is exact and only the highlight is coarser; per pixel there is only the fog. Its distance is
// the length of the interpolated way from the eye, exact on any triangle: a software rasteriser
// pays more for the pixel's own place than for three more values to interpolate.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;  // x: shininess; y: 1 when lit
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 vColor;
out vec3 vFromEye;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vec3 fromEye = world.xyz - uCameraPosition;
  vFromEye = fromEye;
  vec4 color = aColor * iColor;
  if (iParams.y > 0.5) {
    mat3 m = mat3(iModel);
    // The cofactor matrix is the inverse transpose up to scale: normals stay right under
    // squashed plates.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handed = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(cofactor * aNormal * handed);
    vec3 toLight = -uLightDirection;
    vec3 toEye = normalize(-fromEye);
    float diffuse = max(dot(n, toLight), 0.0);
    // Sky-lit from above, a little darker underneath.
    float hemisphere = 0.8 + 0.2 * n.y;
    vec3 lit = color.rgb * (uAmbient * hemisphere + uLightColor * diffuse);
    float shininess = iParams.x;
    if (shininess > 0.0 && diffuse > 0.0) {
      float x = max(dot(n, normalize(toLight + toEye)), 0.0);
      lit += uLightColor * pow(x, max(shininess, 0.03) * 128.0) * 0.35;
    }
    color.rgb = lit;
  }
  vColor = color;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = SR_FOG R"(
in vec4 vColor;
in vec3 vFromEye;
uniform float uBlended;  // 1: the surface's alpha blends; 0: opaque
layout(location = 0) out vec4 oColor;
void main() {
  oColor = vec4(ApplyFog(vColor.rgb, length(vFromEye)), mix(1.0, vColor.a, uBlended));
}
)";

// A dome of rings around the camera, coloured per vertex by its elevation: the pixels left
// uncovered after the opaque meshes only interpolate a colour. Pinned to the far plane.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;  // unit vector; y is the elevation
uniform mat4 uViewRotationProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
out vec3 vColor;
void main() {
  float h = aDirection.y;
  vColor = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uBottom, sqrt(-h));
  vec4 p = uViewRotationProjection * vec4(aDirection, 1.0);
  gl_Position = p.xyww;
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

// The window's rectangle as two triangles, made from the vertex numbers, showing the scene
// drawn at fewer pixels.
const char* const kUpscaleVertex = R"(
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                 vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
void main() {
  vec2 corner = kCorners[gl_VertexID];
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kUpscaleFragment = R"(
uniform sampler2D uScene;
in vec2 vUv;
layout(location = 0) out vec4 oColor;
void main() { oColor = texture(uScene, vUv); }
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in float iRadius;
layout(location = 3) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
// Beyond this many radii the falloff below stays under a quarter of an 8-bit step even at
// full strength: the quad stops there, and the pixels it leaves out would not have changed.
const float kReach = 0.985;
void main() {
  vec2 corner = aCorner * kReach;
  vLocal = corner;
  vStrength = iStrength;
  vec3 world = iCenter + vec3(corner.x * iRadius, 0.01, corner.y * iRadius);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kShadowFragment = R"(
in vec2 vLocal;
in float vStrength;
layout(location = 0) out vec4 oColor;
void main() {
  float r = 1.0 - dot(vLocal, vLocal);
  if (r <= 0.0) discard;
  oColor = vec4(0.0, 0.0, 0.0, vStrength * r * r);
}
)";


const char* const kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iPosition;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPosition;
out vec2 vLocal;
out vec4 vColor;
out float vDistance;
void main() {
  vLocal = aCorner;
  vColor = iColor;
  vec3 world = iPosition + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (iSize * 0.5);
  vDistance = length(uCameraPosition - world);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = SR_FOG R"(
in vec2 vLocal;
in vec4 vColor;
in float vDistance;
layout(location = 0) out vec4 oColor;
void main() {
  float r = length(vLocal);
  float a = vColor.a * (1.0 - smoothstep(0.55, 1.0, r));
  if (a <= 0.0) discard;
  oColor = vec4(ApplyFog(vColor.rgb, vDistance), a);
}
)";

const char* const kColorVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aOutline;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vUv;
out vec4 vColor;
out float vOutline;
out float vDistance;
void main() {
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vDistance = length(uCameraPosition - aPosition);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// KIND 0: flat colour (trails); 1: RGBA picture x colour (sprites); 2: distance-field
// letters, with a dark rim where vOutline is 1 (world text).
const char* const kColorFragment = SR_FOG R"(
in vec2 vUv;
in vec4 vColor;
in float vOutline;
in float vDistance;
uniform sampler2D uTexture;
uniform float uEdge;
uniform float uOutlineEdge;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 color = vColor;
#if KIND == 1
  color *= texture(uTexture, vUv);
#elif KIND == 2
  float d = texture(uTexture, vUv).r;
  float w = max(fwidth(d) * 0.7, 1e-3);
  float fill = smoothstep(uEdge - w, uEdge + w, d);
  float rim = smoothstep(uOutlineEdge - w, uOutlineEdge + w, d);
  color = vec4(color.rgb * mix(1.0, fill, vOutline), color.a * mix(fill, rim, vOutline));
#endif
  if (color.a <= 0.003) discard;
  oColor = vec4(ApplyFog(color.rgb, vDistance), color.a);
}
)";

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aSt;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aOutline;
layout(location = 5) in vec4 aParams;
layout(location = 6) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vSt;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vParams;
out vec4 vShape;
void main() {
  vSt = aSt;
  vUv = aUv;
  vColor = aColor;
  vOutline = aOutline;
  vParams = aParams;
  vShape = aShape;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vParams: corner radius (pixels), outline edge, fill amount, fill start (degrees).
// vShape: quad width and height (pixels), unused, fill direction (1 clockwise).
// Built in variants, as only the work a quad needs is cheap on a software rasteriser:
// KIND 0 flat colour, 1 sprite, 2 glyph; ROUNDED corners; RADIAL fill; OUTLINE (glyphs).
// FAINTEST: the alpha at or below which a pixel is dropped.
const char* const kUiFragment = R"(
in vec2 vSt;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vParams;
in vec4 vShape;
uniform sampler2D uSprites;
uniform sampler2D uGlyphs;
uniform float uGlyphEdge;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 color = vColor;
#if RADIAL
  if (vParams.z < 1.0) {
    vec2 d = vSt - vec2(0.5);
    float angle = degrees(atan(d.y, d.x)) - vParams.w;
    if (vShape.w > 0.5) angle = -angle;
    if (vParams.z <= 0.0 || mod(angle, 360.0) > vParams.z * 360.0) discard;
  }
#endif
#if KIND == 2
  float d = texture(uGlyphs, vUv).r;
  float w = max(fwidth(d) * 0.7, 1e-3);
  float body = smoothstep(uGlyphEdge - w, uGlyphEdge + w, d);
#if OUTLINE
  float rim = smoothstep(vParams.y - w, vParams.y + w, d);
  color = vec4(mix(vOutline.rgb, color.rgb, body), rim * mix(vOutline.a, color.a, body));
#else
  color.a *= body;
#endif
#elif KIND == 1
  color *= texture(uSprites, vUv);
#endif
#if ROUNDED
  vec2 halfSize = vShape.xy * 0.5;
  float r = min(vParams.x, min(halfSize.x, halfSize.y));
  vec2 q = abs((vSt - 0.5) * vShape.xy) - (halfSize - r);
  float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  color.a *= clamp(0.5 - outside, 0.0, 1.0);
#endif
  if (color.a <= FAINTEST) discard;
  oColor = color;
}
)";

}  // namespace sr::shaders
