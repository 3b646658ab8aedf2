/*
 * Changes looks in place on a level that already stands, without rebuilding it. Plate holders are
 * looked up in the world by type, while the runner and border are passed in by the caller.
 */
#include "content/game/wear_looks.h"

#include <vector>

#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "game/stacks/table_stack.h"
#include "platform/anim/figure.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace sr {
namespace {

void WearPlates(World& world, const PlateSet& set) {
  const std::vector<Template> templates = PlateTemplates(set);
  std::vector<StackController*> hands;
  world.FindObjectsOfType(hands, true);
  for (StackController* hand : hands) {
    // New templates only affect plates made from now on, so the ones already held are repainted
    // below, each by its index in the stack; empty slots are skipped but still count.
    hand->plateTemplates = templates;
    for (std::size_t i = 0; i < hand->plates.size(); ++i)
      if (Plate* plate = hand->plates[i].get()) RepaintPlate(*plate, set, i);
  }
  std::vector<TableStack*> tables;
  world.FindObjectsOfType(tables, true);
  for (TableStack* table : tables) table->plateTemplates = templates;
  std::vector<StackManager*> rules;
  world.FindObjectsOfType(rules, true);
  for (StackManager* flights : rules) flights->plateTemplates = templates;
}

}  // namespace

// The plates, outfit and trim in `worn` must all be set, since each is dereferenced without a
// check.
void WearLooks(World& world, GameObject& runner, GameObject& border, const WornLooks& worn) {
  WearPlates(world, worn.plates->plates);
  const Outfit& outfit = worn.outfit->outfit;
  RestyleFigure(runner, FigureStyle{.hair = outfit.hair,
                                    .shirt = outfit.shirt,
                                    .trousers = outfit.trousers,
                                    .shoes = outfit.shoes});
  // A border without a mesh renderer keeps its look.
  if (MeshRenderer* edge = border.GetComponent<MeshRenderer>())
    edge->material().SetColor(worn.trim->trim);
}

}  // namespace sr
