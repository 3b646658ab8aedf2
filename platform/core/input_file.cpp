#include "platform/core/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/printable.h"

namespace sr {
namespace {

std::string SizeInWords(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Closes the descriptor however the read ends.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~OpenFile() {
    if (fd_ >= 0) close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string Read(const std::string& path, std::size_t maxBytes, const std::string& what,
                 std::string* text) {
  const std::string named = what + " " + Quoted(path);
  if (path.empty()) return what + " is named by an empty path.";
  // Opened before it is looked at, so the checks are about the file that is read; never
  // waiting, so a pipe with no writer cannot hold the start.
  OpenFile file(path);
  if (file.fd() < 0) return named + " cannot be read: " + std::strerror(errno) + ".";
  struct stat info {};
  if (fstat(file.fd(), &info) != 0) return named + " cannot be read: " + std::strerror(errno) + ".";
  if (S_ISDIR(info.st_mode)) return named + " is a folder, not a file.";
  if (!S_ISREG(info.st_mode)) return named + " is not a regular file.";
  const std::string tooLarge = named + " is larger than " + SizeInWords(maxBytes) + ".";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge;
  if (!text) return {};

  // Read to the end rather than to the size seen: a file that grows meanwhile still stops at
  // the limit.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t got = read(file.fd(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return named + " cannot be read: " + std::strerror(errno) + ".";
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) return tooLarge;
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
  *text = std::move(bytes);
  return {};
}

}  // namespace

std::string ReadInputFile(const std::string& path, std::size_t maxBytes, const std::string& what,
                          std::string& text) {
  return Read(path, maxBytes, what, &text);
}

std::string CheckInputFile(const std::string& path, std::size_t maxBytes,
                           const std::string& what) {
  return Read(path, maxBytes, what, nullptr);
}

}  // namespace sr
