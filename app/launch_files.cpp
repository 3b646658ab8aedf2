/*
 * Checks the file paths and the assets variable a run is given, returning one sentence for the
 * first problem found or an empty string when there is none. Each named output is compared with
 * the inputs, the outputs before it, the settings files and the assets folder. Only when no output
 * clashes are the paths passed one by one to CheckOutputFile. The assets variable is checked
 * separately and shares no state with the rest.
 */
#include "app/launch_files.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/core/output_file.h"
#include "platform/core/printable.h"
#include "platform/store/settings_store_factory.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// Holds a reference to the option's string, so it must not outlive the LaunchOptions it was built
// from.
struct Named {
  const char* option;
  const std::string& path;
};

// Whether `path` is the settings file of `folder` or one of those beside it that share its
// name: its log, its shared memory, its copies set aside.
bool SettingsFileOf(const std::string& path, const std::string& folder) {
  if (folder.empty()) return false;
  const fs::path settings = SettingsFilePath(folder);
  if (SameFile(path, settings.string())) return true;
  const fs::path place(path);
  // A bare file name has an empty parent path, so "." stands in to give SameFile a folder to
  // compare.
  const std::string parent = place.has_parent_path() ? place.parent_path().string() : ".";
  // rfind from position 0 matches only at the start: beside a settings file named "s.db",
  // "s.db-wal" counts and "old-s.db" does not.
  return SameFile(parent, folder) &&
         place.filename().string().rfind(settings.filename().string(), 0) == 0;
}

}  // namespace

std::string CheckLaunchFiles(const LaunchOptions& options, const ReadFolders& folders) {
  const std::vector<Named> outputs{{"--trace", options.traceFile},
                                   {"--dump-layout", options.dumpLayoutFile},
                                   {"--screenshot", options.screenshotFile}};
  const std::vector<Named> inputs{{"--input", options.inputFile}, {"--layout", options.layoutFile}};
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const Named& out = outputs[i];
    if (out.path.empty()) continue;
    const std::string named = std::string(out.option) + " " + Quoted(out.path);
    for (const Named& in : inputs)
      if (!in.path.empty() && SameFile(out.path, in.path))
        return named + " is the file " + in.option + " reads; the run would write over it.";
    // Looking only at earlier outputs tests each pair once and never a path against itself.
    for (std::size_t j = 0; j < i; ++j)
      if (!outputs[j].path.empty() && SameFile(out.path, outputs[j].path))
        return named + " is the file " + outputs[j].option + " writes.";
    if (SettingsFileOf(out.path, folders.settings))
      return named + " is one of the game's settings files; the run would write over it.";
    if (!folders.assets.empty() && InsideFolder(out.path, folders.assets))
      return named + " is in the game's assets folder " + Quoted(folders.assets) +
             "; the run would write over what it reads.";
  }
  struct Output {
    const std::string& path;
    const char* what;
    bool replaced;
  };
  for (const Output& out : {Output{options.traceFile, "trace file", false},
                            Output{options.dumpLayoutFile, "layout file", true},
                            Output{options.screenshotFile, "screenshot", true}})
    if (!out.path.empty())
      if (std::string refused = CheckOutputFile(out.path, out.what, out.replaced); !refused.empty())
        return refused;
  return {};
}

std::string CheckAssetsVariable() {
  const char* assets = std::getenv("STACKRUN_ASSETS");
  // Unset and empty are both accepted, as no folder was named.
  if (!assets || !*assets) return {};
  struct stat info {};
  // stat follows symbolic links, so a link to a folder passes.
  if (stat(assets, &info) == 0 && S_ISDIR(info.st_mode)) return {};
  return "STACKRUN_ASSETS " + Quoted(assets) + " is not a folder of the game's assets.";
}

}  // namespace sr
