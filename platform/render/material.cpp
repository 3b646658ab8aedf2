/*
 * Keeps a material's properties as two short name lists, one of colours and one of floats,
 * searched from the front. The constructor fills them with the shader's defaults through the same
 * setters that callers use. Those setters also refresh the cached surface colour and shininess, so
 * a change that bypassed them would leave the caches stale.
 */
#include "platform/render/material.h"

#include <algorithm>

namespace sr {

Material::Material(ShaderKind shader, Color color) : shader_(shader) {
  switch (shader) {
    case ShaderKind::Lit:
      SetColor("_Color", color);
      SetColor("_BaseColor", {});
      SetFloat("_Shininess", 0.5f);
      break;
    case ShaderKind::Unlit:
      SetColor("_Color", color);
      SetColor("_BaseColor", {});
      break;
    case ShaderKind::Sky:
      SetColor("_Tint", color);
      SetColor("_SkyTop", {0.30f, 0.52f, 0.86f, 1});
      SetColor("_SkyHorizon", {0.80f, 0.88f, 0.97f, 1});
      SetColor("_SkyBottom", {0.62f, 0.66f, 0.72f, 1});
      break;
    case ShaderKind::Particle:
    case ShaderKind::Sprite:
      SetColor("_Color", color);
      break;
  }
}

void Material::SetColor(std::string_view property, Color color) {
  auto it = std::find_if(colors_.begin(), colors_.end(),
                         [&](const ColorProperty& p) { return p.name == property; });
  if (it != colors_.end()) it->value = color;
  else colors_.push_back({std::string(property), color});
  // Both factors are read again whichever one changed. A missing one reads as white, so the
  // product holds even halfway through the constructor; "_Color" red 0.5 with "_BaseColor" red 0.4
  // gives 0.2.
  if (property == "_Color" || property == "_BaseColor") {
    const Color a = GetColor("_Color"), b = GetColor("_BaseColor");
    surface_ = {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
  }
}

Color Material::GetColor(std::string_view property) const {
  for (const ColorProperty& p : colors_)
    if (p.name == property) return p.value;
  return {};
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = std::find_if(floats_.begin(), floats_.end(),
                         [&](const FloatProperty& p) { return p.name == property; });
  if (it != floats_.end()) it->value = value;
  else floats_.push_back({std::string(property), value});
  if (property == "_Shininess") shininess_ = value;
}

float Material::GetFloat(std::string_view property) const {
  for (const FloatProperty& p : floats_)
    if (p.name == property) return p.value;
  return 0;
}

// A name may stand in either list; in both, it is two separate properties.
bool Material::HasProperty(std::string_view property) const {
  return std::any_of(colors_.begin(), colors_.end(), [&](const auto& p) { return p.name == property; }) ||
         std::any_of(floats_.begin(), floats_.end(), [&](const auto& p) { return p.name == property; });
}


}  // namespace sr
