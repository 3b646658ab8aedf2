#pragma once

#include <string>

#include "platform/core/input.h"

namespace sr {

// The device's screen: drawable size in pixels and the device model string;
// world.Service<Screen>(). The renderer owns it and keeps the input's screen size (which
// scales the drag axis) equal to it.
class Screen {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  explicit Screen(Input& input) : input_(input) { SetSize(kDefaultWidth, kDefaultHeight, 1); }

  int width() const { return width_; }
  int height() const { return height_; }
  // Drawable pixels per window point: 2 on a high-density display.
  float dpiScale() const { return dpiScale_; }

  // Sizes below one pixel are taken as one.
  void SetSize(int width, int height, float dpiScale = 1);

  // What the device calls itself: the platform and the graphics renderer in a window run.
  const std::string& deviceModel() const { return deviceModel_; }
  void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }

 private:
  Input& input_;
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  float dpiScale_ = 1;
  std::string deviceModel_ = "Headless";
};

}  // namespace sr
