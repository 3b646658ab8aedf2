#include "platform/window/gl_shaders.h"

namespace sr::shaders {

namespace {

// Distance fog: uFog = (mode, density, start, end); mode 0 off, 1 linear, 2 exp, 3 exp2.
#define SR_FOG                                                             \
  "uniform vec4 uFog;\n"                                                   \
  "uniform vec3 uFogColor;\n"                                              \
  "vec3 ApplyFog(vec3 color, float distance) {\n"                          \
  "  float f = 1.0;\n"                                                     \
  "  int mode = int(uFog.x + 0.5);\n"                                      \
  "  if (mode == 1) f = clamp((uFog.w - distance) / max(uFog.w - uFog.z, 1e-4), 0.0, 1.0);\n" \
  "  else if (mode == 2) f = exp(-uFog.y * distance);\n"                   \
  "  else if (mode == 3) f = exp(-(uFog.y * distance) * (uFog.y * distance));\n" \
  "  return mix(uFogColor, color, f);\n"                                   \
  "}\n"

}  // namespace

const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iParams;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vShininess;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  mat3 m = mat3(iModel);
  // The cofactor matrix is the inverse transpose up to scale: normals stay right under
  // squashed plates.
  mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float handed = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
  vNormal = cofactor * aNormal * handed;
  vWorld = world.xyz;
  vColor = aColor * iColor;
  vShininess = iParams.x;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = SR_FOG R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vShininess;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 oColor;
void main() {
  vec3 color = vColor.rgb;
  float distance = length(uCameraPosition - vWorld);
  if (uLit == 1) {
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    vec3 toEye = (uCameraPosition - vWorld) / max(distance, 1e-4);
    float diffuse = max(dot(n, toLight), 0.0);
    // Sky-lit from above, a little darker underneath.
    float hemisphere = 0.8 + 0.2 * n.y;
    vec3 lit = color * (uAmbient * hemisphere + uLightColor * diffuse);
    if (vShininess > 0.0) {
      vec3 halfway = normalize(toLight + toEye);
      float exponent = max(vShininess, 0.03) * 128.0;
      float specular = pow(max(dot(n, halfway), 0.0), exponent) * step(0.0, dot(n, toLight));
      lit += uLightColor * specular * 0.35;
    }
    color = lit;
  }
  oColor = vec4(ApplyFog(color, distance), vColor.a);
}
)";

// Drawn after the opaque meshes at the far plane, so only uncovered pixels pay for it.
// The view ray is linear across the screen, so it is made per corner and interpolated.
const char* const kSkyVertex = R"(
uniform vec3 uForward;
uniform vec3 uRight;  // camera right x the half-width of the view at unit distance
uniform vec3 uUp;     // camera up x the half-height of the view at unit distance
out vec3 vRay;
void main() {
  vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vRay = uForward + uRight * ndc.x + uUp * ndc.y;
  gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
layout(location = 0) out vec4 oColor;
void main() {
  float h = vRay.y * inversesqrt(dot(vRay, vRay));
  vec3 color = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uBottom, sqrt(-h));
  oColor = vec4(color, 1.0);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in float iRadius;
layout(location = 3) in float iStrength;
uniform mat4 uViewProjection;
out vec2 vLocal;
out float vStrength;
void main() {
  vLocal = aCorner;
  vStrength = iStrength;
  vec3 world = iCenter + vec3(aCorner.x * iRadius, 0.01, aCorner.y * iRadius);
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

// Second pass over the blob quads: darkens each pixel once by the shade gathered in its
// alpha, and zeroes that alpha so an overlapping blob leaves it alone.
const char* const kDarkenFragment = R"(
layout(location = 0) out vec4 oColor;
void main() { oColor = vec4(0.0); }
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

// uMode 0: flat colour; 1: RGBA picture x colour; 2: distance-field letters with an
// optional dark rim (vOutline 1).
const char* const kColorFragment = SR_FOG R"(
in vec2 vUv;
in vec4 vColor;
in float vOutline;
in float vDistance;
uniform int uMode;
uniform sampler2D uTexture;
uniform float uEdge;
uniform float uOutlineEdge;
layout(location = 0) out vec4 oColor;
void main() {
  vec4 color = vColor;
  if (uMode == 1) {
    color *= texture(uTexture, vUv);
  } else if (uMode == 2) {
    float d = texture(uTexture, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    float fill = smoothstep(uEdge - w, uEdge + w, d);
    if (vOutline > 0.5) {
      float rim = smoothstep(uOutlineEdge - w, uOutlineEdge + w, d);
      color = vec4(mix(vec3(0.0), color.rgb, fill), color.a * rim);
    } else {
      color.a *= fill;
    }
  }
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
// vShape: quad width and height (pixels), texture (0 none, 1 sprites, 2 glyphs),
// fill (0 full, 1 radial clockwise, 2 radial counter-clockwise).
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
bool RadialCovers(vec2 st, float amount, float startDegrees, bool clockwise) {
  if (amount >= 1.0) return true;
  if (amount <= 0.0) return false;
  vec2 d = st - vec2(0.5);
  float angle = degrees(atan(d.y, d.x)) - startDegrees;
  if (clockwise) angle = -angle;
  angle = mod(angle, 360.0);
  return angle <= amount * 360.0;
}
void main() {
  int kind = int(vShape.z + 0.5);
  int fill = int(vShape.w + 0.5);
  if (fill != 0 && !RadialCovers(vSt, vParams.z, vParams.w, fill == 1)) discard;
  vec4 color = vColor;
  if (kind == 2) {
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    float body = smoothstep(uGlyphEdge - w, uGlyphEdge + w, d);
    if (vParams.y < uGlyphEdge - 1e-3) {
      float rim = smoothstep(vParams.y - w, vParams.y + w, d);
      color = vec4(mix(vOutline.rgb, color.rgb, body), rim * mix(vOutline.a, color.a, body));
    } else {
      color.a *= body;
    }
  } else {
    if (kind == 1) color *= texture(uSprites, vUv);
    if (vParams.x > 0.0) {
      vec2 halfSize = vShape.xy * 0.5;
      float r = min(vParams.x, min(halfSize.x, halfSize.y));
      vec2 q = abs((vSt - 0.5) * vShape.xy) - (halfSize - r);
      float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
      color.a *= clamp(0.5 - outside, 0.0, 1.0);
    }
  }
  if (color.a <= 0.003) discard;
  oColor = color;
}
)";

}  // namespace sr::shaders
