#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Image;
class UiRect;

// The title panel. Each enabling hides its elements and builds the title screen in four
// chained steps; each disabling (or a control's Hide) takes it apart in five and then
// switches the panel off. A step begins when the previous step's last tween ends, so a
// missing element also stops the rest of its chain.
class LoaderPanel : public Component {
 public:
  Ref<UiRect> GameName;  // full size is a uniform scale of 50
  Ref<UiRect> PlayButton;
  Ref<UiRect> SettingsButton;
  Ref<Image> Background;
  Ref<UiRect> BGBottom1;  // slides up 1000 units into place
  Ref<UiRect> BGBottom2;  // slides up level with the first band
  Ref<Image> Glow;

  void Prepare();
  void Show();
  void Hide();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowNameAndSettings();
  void ShowGlowAndBands();
  void ShowPlay();
  void HideGlowAndBands();
  void HideName();
  void HideBackground();

  // A completion callback that runs `step`, unless the panel is gone by then.
  std::function<void()> Next(void (LoaderPanel::*step)());
};

}  // namespace sr
