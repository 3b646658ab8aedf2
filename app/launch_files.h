#pragma once

#include <string>

#include "app/launch_options.h"

namespace sr {

// The folders a run reads from besides the files named on the command line.
struct ReadFolders {
  std::string settings;  // where the settings file is kept
  std::string assets;    // the game's assets, with the tuning file
};

// The files a run writes, looked at before anything is opened: each must be a place an output
// may go (platform/core/output_file.h), and none may be a file the run reads (the input, the
// layout, the settings file and its companions, the assets) or another output, however it is
// named. Empty when the run may start; else one sentence.
std::string CheckLaunchFiles(const LaunchOptions& options, const ReadFolders& folders);

// $STACKRUN_ASSETS, when it is set, must name a folder: else the game would quietly look for
// its assets elsewhere. Empty when it does or it is not set; else one sentence.
std::string CheckAssetsVariable();

}  // namespace sr
