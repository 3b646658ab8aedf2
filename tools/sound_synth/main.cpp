// Writes the game's sound clips as Ogg Vorbis files into the folder given on the command line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/sound_synth/clips.h"

namespace {

struct ClipRecipe {
  const char* file;
  sr::synth::Track (*make)();
  // Peak level in dBFS: set against the volume the game plays each clip at, so music sits
  // under the effects and no clip clips.
  double peakDb;
};

constexpr ClipRecipe kClips[] = {
    {"background_music.ogg", sr::synth::BackgroundMusic, -1.0},  // played at 0.1
    {"win_music.ogg", sr::synth::WinMusic, -2.0},                // 0.35
    {"lose_music.ogg", sr::synth::LoseMusic, -2.0},              // 0.35
    {"win.ogg", sr::synth::WinSparkle, -9.0},                    // 1.0
    {"pop.ogg", sr::synth::Pop, -1.0},                           // 0.1
    {"kill.ogg", sr::synth::Kill, -1.0},                         // 0.05
    {"capture.ogg", sr::synth::Capture, -4.0},                   // 0.3
    {"capture_fail.ogg", sr::synth::CaptureFail, -3.0},          // 0.2
    {"run.ogg", sr::synth::Run, -3.0},                           // not played by the game
    {"click.ogg", sr::synth::Click, -6.0},                       // 0.2
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_synth OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "Cannot create the sounds folder %s: %s.\n", folder.c_str(),
                 ec.message().c_str());
    return 1;
  }
  for (const ClipRecipe& recipe : kClips) {
    sr::synth::Track track = recipe.make();
    track.Normalize(recipe.peakDb);
    std::string error;
    if (!sr::synth::WriteOgg(track, (folder / recipe.file).string(), error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
