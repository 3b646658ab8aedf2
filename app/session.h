#pragma once

#include "app/launch_options.h"

namespace sr {

// Builds the world with real or headless backends and runs it; returns the exit status.
int RunSession(const LaunchOptions& options);

}  // namespace sr
