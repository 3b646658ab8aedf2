#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sr {

// Which program draws a material.
enum class ShaderKind {
  Lit,       // directional light, ambient, specular ("_Shininess"), fog
  Unlit,     // flat colour with fog
  Sky,       // the background gradient: "_SkyTop", "_SkyHorizon", "_SkyBottom", tinted by "_Tint"
  Particle,  // camera-facing soft dots
  Sprite,    // pictures from the sprite atlas
};

// Named colour and float properties for one shader. Shared between renderers through
// shared_ptr; a renderer that writes to its material gets its own copy first (MeshRenderer).
//
// Each shader declares its properties with defaults (lit: "_Color", "_BaseColor",
// "_Shininess" 0.5; unlit: "_Color", "_BaseColor"; sky: "_Tint", "_SkyTop", "_SkyHorizon",
// "_SkyBottom"; particle and sprite: "_Color"); setting any other name adds it.
//
// The lit and unlit shaders colour a surface with "_Color" x "_BaseColor" (each white when
// not set), so either name recolours it; "_Shininess" in [0, 1] sharpens the highlight.
class Material {
 public:
  explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = {});

  static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit, Color color = {}) {
    return std::make_shared<Material>(shader, color);
  }
  // A new material with this one's shader and properties.
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  ShaderKind shader() const { return shader_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // The main colour, "_Color".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color color) { SetColor("_Color", color); }

  void SetColor(std::string_view property, Color color);
  // White when the material has no such colour.
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  // 0 when the material has no such float.
  float GetFloat(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

  // The colour a lit or unlit surface is painted with: "_Color" x "_BaseColor".
  Color SurfaceColor() const { return surface_; }
  // "_Shininess", or 0 when the material has none.
  float shininess() const { return shininess_; }

 private:
  struct ColorProperty {
    std::string name;
    Color value;
  };
  struct FloatProperty {
    std::string name;
    float value;
  };

  ShaderKind shader_;
  std::string name_;
  std::vector<ColorProperty> colors_;
  std::vector<FloatProperty> floats_;
  // Kept up to date by the setters: the renderer reads them for every mesh every frame.
  Color surface_{};
  float shininess_ = 0;
};

}  // namespace sr
