#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/scratch_folder.h"

namespace sr::fuzzing {

// The readers take paths, so each input is written to a file in a folder of this process's own,
// removed when the run ends.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name) : folder_("fuzz-" + name) {}
  const std::filesystem::path& path() const { return folder_.path(); }
  // Empties the folder for the next input.
  void Clear() const { folder_.Clear(); }

  std::string Write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
    const std::filesystem::path file = folder_.path() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file.string();
  }

 private:
  ::sr::ScratchFolder folder_;
};

}  // namespace sr::fuzzing
