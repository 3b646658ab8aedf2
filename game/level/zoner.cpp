#include "game/level/zoner.h"

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"

namespace sr {

void Zoner::OnFirstFrame() {
  // Fewer than four zones leaves the authored look rather than reading past the list.
  if (zoneColors.size() <= kZoneInForce) return;
  const ZoneColor& zone = zoneColors[kZoneInForce];
  if (RenderSettings* look = world().Service<RenderSettings>()) look->fogColor = zone.fogColor;
  if (skyboxMaterial) skyboxMaterial->SetColor("_Tint", zone.skyboxTint);
  if (buildingMaterial) buildingMaterial->SetColor(zone.buildingColor);
  if (groundMaterial) groundMaterial->SetColor(zone.groundColor);
}

}  // namespace sr
