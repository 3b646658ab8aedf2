/*
 * Decides whether a path may take an output, and writes it in one of two ways: whole, through a
 * partial file renamed over the target, or as an open descriptor the caller fills. Both ways and
 * the early check first pass through Target, which follows a link to the real file and refuses
 * anything that is not regular. Failures come back as sentences built from errno, so the reason is
 * read before any cleanup call can change it. The two path comparisons at the end stand alone.
 */
#include "platform/core/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/printable.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

std::string Reason() { return std::strerror(errno); }

// The file an output at `path` replaces: the path itself, or where its link leads. Empty when
// that may be written to; else why not.
std::string Target(const std::string& path, const std::string& named, std::string& target) {
  struct stat info {};
  // lstat looks at the link itself, so a link that leads nowhere is not mistaken for a free name.
  // Only a name that does not exist at all passes as new.
  if (lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return named + " cannot be written: " + Reason() + ".";
    target = path;
    return {};
  }
  if (S_ISLNK(info.st_mode)) {
    // Given no buffer, realpath allocates the result with malloc, hence the free below.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return named + " is a link that leads nowhere.";
    target = resolved;
    std::free(resolved);
    // Until here info described the link; the type checks below need the file it leads to.
    if (stat(target.c_str(), &info) != 0) return named + " cannot be written: " + Reason() + ".";
  } else {
    target = path;
  }
  if (S_ISDIR(info.st_mode)) return named + " is a folder, not a file.";
  if (!S_ISREG(info.st_mode)) return named + " is not a regular file.";
  return {};
}

std::string Named(const std::string& what, const std::string& path) {
  return "The " + what + " " + Quoted(path);
}

std::string FolderOf(const std::string& file) {
  // A bare name such as "run.json" has no parent path, and its folder is the current one.
  const fs::path folder = fs::path(file).parent_path();
  return folder.empty() ? "." : folder.string();
}

// Every byte written and on the disk, or false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = write(fd, bytes.data(), bytes.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the rest goes round again.
    bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return fsync(fd) == 0;
}

// A new file beside `target`: a leftover of a run that was stopped may be replaced, anything
// else standing there is not touched.
int OpenPartial(const std::string& partial) {
  // With O_EXCL the open fails if the name exists, so the file written to is one made here.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW;
  int fd = open(partial.c_str(), flags, 0666);
  struct stat info {};
  // Only a regular file is removed. The second open is exclusive too, so a name taken again in
  // between still fails.
  if (fd < 0 && errno == EEXIST && lstat(partial.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      unlink(partial.c_str()) == 0)
    fd = open(partial.c_str(), flags, 0666);
  return fd;
}

}  // namespace

std::string CheckOutputFile(const std::string& path, const std::string& what, bool replaced) {
  const std::string named = Named(what, path);
  std::string target;
  if (std::string refused = Target(path, named, target); !refused.empty()) return refused;
  // The folder of the link's target, not of the link: that is where the file will stand.
  const std::string folder = FolderOf(target);
  struct stat info {};
  if (stat(folder.c_str(), &info) != 0)
    return named + " cannot be written: its folder " + Quoted(folder) + " does not exist.";
  if (!S_ISDIR(info.st_mode))
    return named + " cannot be written: " + Quoted(folder) + " is not a folder.";
  const bool exists = access(target.c_str(), F_OK) == 0;
  if (exists && access(target.c_str(), W_OK) != 0)
    return named + " cannot be written: " + Reason() + ".";
  // A new name always needs a folder that takes entries; an existing file needs it only when it is
  // replaced by a rename, not when it is written in place.
  if ((!exists || replaced) && access(folder.c_str(), W_OK | X_OK) != 0)
    return named + " cannot be written in its folder: " + Reason() + ".";
  return {};
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes,
                           const std::string& what) {
  const std::string named = Named(what, path);
  const std::string cannot = "Cannot write the " + what + " " + Quoted(path) + ": ";
  std::string target;
  if (std::string refused = Target(path, named, target); !refused.empty()) return refused;
  // In the same folder as the target, so the rename stays within one file system and swaps the
  // file in a single step.
  const std::string partial = target + ".partial";
  const int fd = OpenPartial(partial);
  if (fd < 0) return cannot + Reason() + ".";
  bool written = WriteAll(fd, bytes);
  std::string failure = written ? "" : Reason();
  // A close can be the first to report a failed write, so it counts as one; an earlier failure
  // keeps its own reason.
  if (close(fd) != 0 && written) {
    written = false;
    failure = Reason();
  }
  if (!written) {
    unlink(partial.c_str());
    return cannot + failure + ".";
  }
  // Whatever was put in its place meanwhile is looked at again: a special file stays.
  std::string still;
  if (std::string refused = Target(path, named, still); !refused.empty() || still != target) {
    unlink(partial.c_str());
    return refused.empty() ? cannot + "it was replaced while it was written." : refused;
  }
  if (rename(partial.c_str(), target.c_str()) != 0) {
    const std::string reason = Reason();
    unlink(partial.c_str());
    return cannot + reason + ".";
  }
  return {};
}

// The caller owns the descriptor returned and must close it.
int OpenOutputFile(const std::string& path, const std::string& what, std::string& error) {
  const std::string named = Named(what, path);
  std::string target;
  if (error = Target(path, named, target); !error.empty()) return -1;
  // Not emptied before it is known to be a regular file.
  const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    // ENXIO is what a non-blocking open for writing gives on a pipe with no reader.
    error = errno == ENXIO ? named + " is not a regular file."
                           : "Cannot write the " + what + " " + Quoted(path) + ": " + Reason() + ".";
    return -1;
  }
  struct stat info {};
  // Asks the open descriptor, not the path, so the answer holds even if the name now leads
  // elsewhere.
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    error = named + " is not a regular file.";
    return -1;
  }
  // Only now is the old content dropped, and the descriptor set back to ordinary blocking writes.
  if (ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = "Cannot write the " + what + " " + Quoted(path) + ": " + Reason() + ".";
    close(fd);
    return -1;
  }
  return fd;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  // When both exist, device and inode decide, so two hard links to one file count as the same.
  if (stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  std::error_code failedA, failedB;
  const fs::path placeA = fs::weakly_canonical(fs::absolute(a, failedA), failedA);
  const fs::path placeB = fs::weakly_canonical(fs::absolute(b, failedB), failedB);
  return !failedA && !failedB && placeA == placeB;
}

bool InsideFolder(const std::string& path, const std::string& folder) {
  std::error_code failedA, failedB;
  const fs::path place = fs::weakly_canonical(fs::absolute(path, failedA), failedA);
  const fs::path within = fs::weakly_canonical(fs::absolute(folder, failedB), failedB);
  if (failedA || failedB) return false;
  // Compared folder by folder, not as text: from /a/b, the path /a/b/c gives "c" and is inside,
  // /a/bc gives "../bc" and is not, and /a/b itself gives ".".
  const fs::path relative = place.lexically_relative(within);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace sr
