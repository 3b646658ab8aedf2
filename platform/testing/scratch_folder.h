#pragma once

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace sr {

// A fresh folder of this process's own in the temporary folder, removed with all it holds when
// it goes, also what a test made read-only inside it. For tests, benchmarks and fuzz targets:
// the label only helps a person tell the folders apart.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view label = "scratch") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("stackrun-" + Tidy(label) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
      throw std::runtime_error("cannot make a scratch folder like " + pattern + ": " +
                               std::generic_category().message(errno));
    }
    path_ = pattern;
  }
  ~ScratchFolder() { Remove(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }

  // Empties the folder and keeps it.
  void Clear() const {
    Remove(path_);
    std::filesystem::create_directories(path_);
  }

 private:
  // Letters, digits, '-', '_' and '.', at most 60 of them: a test's name holds '/' when
  // parameterised, which would make a folder inside a folder that nothing removes.
  static std::string Tidy(std::string_view label) {
    std::string tidy;
    for (const char c : label.substr(0, 60)) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '-' || c == '_' || c == '.';
      tidy += plain ? c : '_';
    }
    return tidy;
  }

  // A folder a test left without write or search permission cannot be emptied: give them back
  // first, folder by folder, never following a link out of the scratch folder.
  static void Remove(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const auto grant = [&ignored](const fs::path& folder) {
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    };
    if (!fs::is_directory(fs::symlink_status(path, ignored))) return;
    grant(path);
    for (auto it = fs::recursive_directory_iterator(path, ignored);
         !ignored && it != fs::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) grant(it->path());
    }
    ignored.clear();
    fs::remove_all(path, ignored);
  }

  std::filesystem::path path_;
};

}  // namespace sr
