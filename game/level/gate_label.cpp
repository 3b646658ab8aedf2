/*
 * Turns a gate's type and amount into short text, writes it once into the label, then sets the
 * label's alpha on each late tick from its distance to the camera. The first frame caches the
 * label, its authored alpha and the main camera for those ticks.
 */
#include "game/level/gate_label.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/number_text.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"

namespace sr {
namespace {

// Up to two decimals, without trailing zeros: 2 -> "2", 1.5 -> "1.5".
std::string Amount(float value) {
  const float rounded = std::round(value * 100) / 100;
  if (!std::isfinite(rounded)) return "?";
  std::string text = FixedText(rounded, 2);
  while (text.back() == '0') text.pop_back();
  // "2.00" has become "2." by now, so the bare point goes too.
  if (text.back() == '.') text.pop_back();
  // A tiny negative such as -0.001 rounds to minus zero.
  return text == "-0" ? "0" : text;
}

std::string Prefixed(std::string_view sign, const std::string& amount) {
  std::string text(sign);
  text += amount;
  return text;
}

}  // namespace

std::string GateAmountText(Gate::Type type, float modifier) {
  switch (type) {
    case Gate::Type::Adder: {
      const float plates = std::trunc(modifier);
      // A loss needs no prefix, as its number brings its own minus.
      return Prefixed(plates > 0 ? "+" : "", Amount(plates));
    }
    case Gate::Type::Multiplier:
      return Prefixed("x", Amount(modifier));
    case Gate::Type::Divider:
      return Prefixed("\u00f7", Amount(modifier));
  }
  return "";
}

void GateLabel::OnFirstFrame() {
  const Gate* gate = gameObject().GetComponentInParent<Gate>();
  TextMesh* label = gameObject().GetComponent<TextMesh>();
  if (!label) return;
  text_ = Ref<TextMesh>(*label);
  // Kept before the first fade overwrites it.
  opaqueAlpha_ = label->color.a;
  camera_ = Ref<Camera>(Camera::main());
  if (gate) label->text = GateAmountText(gate->type, gate->modifier);
  // Fades at once, so a distant label does not start out opaque.
  OnLateTick();
}

void GateLabel::OnLateTick() {
  TextMesh* label = text_.get();
  const Camera* camera = camera_.get();
  if (!label || !camera) return;
  const float ahead = transform().position().z - camera->transform().position().z;
  // 82.5 units ahead gives 12.5 / 25, half the authored alpha.
  const float shown = Clamp((kHiddenBeyond - ahead) / (kHiddenBeyond - kClearWithin), 0.0f, 1.0f);
  label->color.a = opaqueAlpha_ * shown;
}

}  // namespace sr
