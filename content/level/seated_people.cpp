/*
 * Builds a sitting figure from a standing one: the body is laid out at full height, its root is
 * sunk below the seat, and the seated animation then brings the hips onto the seat. The outfit
 * comes from a small table indexed by the look number.
 */
#include "content/level/seated_people.h"

#include <array>

#include "content/level/track_look.h"
#include "game/runner/sitting_people.h"
#include "platform/anim/animator.h"
#include "platform/anim/figure.h"

namespace sr {
namespace {

constexpr float kHeight = 1.7f;         // world units, standing
constexpr float kNominalHeight = 1.9f;  // the figure's layout height
constexpr float kHipHeight = 0.95f;     // nominal hips above the soles
constexpr float kSeatedDrop = 0.42f;    // world units the seated pose lowers the hips by

struct Outfit {
  Color shirt, trousers, hair;
};

constexpr std::array<Outfit, 4> kOutfits{{
    {{0.30f, 0.85f, 0.45f, 1}, {0.25f, 0.35f, 0.80f, 1}, {0.25f, 0.16f, 0.10f, 1}},
    {{1.00f, 0.75f, 0.25f, 1}, {0.20f, 0.20f, 0.25f, 1}, {0.10f, 0.08f, 0.06f, 1}},
    {{0.55f, 0.45f, 0.95f, 1}, {0.90f, 0.90f, 0.92f, 1}, {0.85f, 0.65f, 0.30f, 1}},
    {{0.20f, 0.75f, 0.90f, 1}, {0.35f, 0.22f, 0.15f, 1}, {0.45f, 0.28f, 0.15f, 1}},
}};

}  // namespace

GameObject& AddSeatedPerson(GameObject& parent, Vec3 seat, float yaw, int look) {
  // The remainder lets callers pass a running count: look 5 takes outfit 1.
  const Outfit& outfit = kOutfits[static_cast<std::size_t>(look) % kOutfits.size()];
  // Hip height above the person's origin once seated: 0.95 * 1.7 / 1.9 = 0.85 standing, less 0.42,
  // gives 0.43. The origin goes that far under the seat, so changing the pose's drop means
  // changing kSeatedDrop too.
  const float hips = kHipHeight * kHeight / kNominalHeight - kSeatedDrop;
  GameObject& person = Child(parent, "Seated Person", seat - Vec3(0, hips, 0));
  person.transform().SetLocalRotation(FromYaw(yaw));
  BuildFigure(person, FigureStyle{.height = kHeight,
                                  .skin = palette::kSkin,
                                  .hair = outfit.hair,
                                  .shirt = outfit.shirt,
                                  .trousers = outfit.trousers});
  person.AddComponent<Animator>(SeatedController());
  person.AddComponent<SittingPeople>();
  return person;
}

}  // namespace sr
