/*
 * Puts a table of paths through ReadInputFile and CheckInputFile under a 16-byte limit and expects
 * the same sentence from both, empty on success. Each row's make builds its file, folder or pipe
 * in the fixture's own scratch folder and returns the path, which the expected message then
 * quotes. The empty path has a test of its own, since its message quotes no path.
 */
#include "platform/core/input_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/testing/scratch_folder.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

struct FileCase {
  const char* name;
  // Makes the thing to read in `dir` and gives its path.
  std::function<std::string(const fs::path& dir)> make;
  std::string error;  // after "The file \"<path>\""; empty when the file reads
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class InputFile : public testing::TestWithParam<FileCase> {
 protected:
  // Declared before dir_, which is initialised from it.
  const ScratchFolder scratch_{"input-file"};
  const fs::path dir_ = scratch_.path();
};

constexpr std::size_t kLimit = 16;  // bytes

std::string Written(const fs::path& path, const std::string& bytes) {
  // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and the
  // file closed before the path is handed on.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

TEST_P(InputFile, IsReadOrRefusedInOneSentence) {
  const std::string path = GetParam().make(dir_);
  // A refusal must leave this text as it was, and a successful read must replace it, not append to
  // it.
  std::string text = "kept";
  const std::string error = ReadInputFile(path, kLimit, "The file", text);
  EXPECT_EQ(CheckInputFile(path, kLimit, "The file"), error);
  if (GetParam().error.empty()) {
    EXPECT_EQ(error, "");
    EXPECT_EQ(text, std::string(kLimit, 'a'));
  } else {
    EXPECT_EQ(error, "The file \"" + path + "\"" + GetParam().error);
    EXPECT_EQ(text, "kept");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InputFile,
    testing::Values(
        FileCase{"UpToTheLimit",
                 [](const fs::path& dir) { return Written(dir / "f", std::string(kLimit, 'a')); },
                 ""},
        FileCase{"BeyondTheLimit",
                 [](const fs::path& dir) {
                   return Written(dir / "f", std::string(kLimit + 1, 'a'));
                 },
                 " is larger than 16 bytes."},
        FileCase{"Missing", [](const fs::path& dir) { return (dir / "absent").string(); },
                 " cannot be read: No such file or directory."},
        FileCase{"Folder", [](const fs::path& dir) { return dir.string(); },
                 " is a folder, not a file."},
        FileCase{"EndlessDevice", [](const fs::path&) { return std::string("/dev/zero"); },
                 " is not a regular file."},
        // A pipe nobody writes to must not hold the start.
        FileCase{"PipeWithNoWriter",
                 [](const fs::path& dir) {
                   // Opening a pipe for reading normally blocks until something opens it for
                   // writing, so a failure here may show as a hang.
                   const fs::path pipe = dir / "pipe";
                   mkfifo(pipe.c_str(), 0600);
                   return pipe.string();
                 },
                 " is not a regular file."}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(InputFileName, EmptyPathIsRefused) {
  std::string text;
  EXPECT_EQ(ReadInputFile("", kLimit, "The file", text), "The file is named by an empty path.");
}

}  // namespace
}  // namespace sr
