#pragma once

namespace sr {

// A tuning float whose run-time copy starts from the authored value each time it is loaded.
struct FloatVariable {
  float InitialValue = 0;  // authored
  float RuntimeValue = 0;

  // The asset's stored fields have just been loaded.
  void OnAfterLoad() { RuntimeValue = InitialValue; }
};

}  // namespace sr
