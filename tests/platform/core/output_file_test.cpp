/*
 * Checks which places output may go to and what is left on disk when a write fails. A table of
 * places, each built by its own row, is put to CheckOutputFile and then to OpenOutputFile, which
 * must agree on what is refused. The other tests use WriteWholeFile, Trace, SameFile and
 * InsideFolder directly on paths in a scratch folder. Two of them hold a FullDisk for one block;
 * it changes limits of the whole process, so their results are checked after it has gone.
 */
#include "platform/core/output_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/core/trace.h"
#include "platform/testing/scratch_folder.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Written(const fs::path& path, const std::string& bytes) {
  // The stream closes at the end of this statement, so the file is complete before a test links to
  // it or replaces it.
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

struct PlaceCase {
  const char* name;
  // Makes the place in `dir` and gives its path.
  std::function<std::string(const fs::path& dir)> make;
  // After "The trace file \"<path>\"", with {dir} for the scratch folder; empty when it may be
  // written.
  std::string refused;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class OutputPlace : public testing::TestWithParam<PlaceCase> {
 protected:
  const ScratchFolder scratch_{"output-place"};
  const fs::path dir_ = scratch_.path();
};

TEST_P(OutputPlace, IsTakenOrRefusedBeforeAnythingIsWritten) {
  const std::string path = GetParam().make(dir_);
  std::string refused = GetParam().refused;
  // The scratch path is known only at run time, so a row writes {dir}, five characters, in its
  // place. For MissingFolder, "{dir}/no" becomes the scratch folder's path followed by "/no". Only
  // the first {dir} is replaced.
  if (const auto at = refused.find("{dir}"); at != std::string::npos)
    refused.replace(at, 5, dir_.string());
  const std::string expected = refused.empty() ? "" : "The trace file \"" + path + "\"" + refused;
  // Asked before the opening, while the place is still as the row made it: NewName does not exist
  // yet at this point.
  EXPECT_EQ(CheckOutputFile(path, "trace file", false), expected);
  std::string error;
  const int fd = OpenOutputFile(path, "trace file", error);
  if (fd >= 0) close(fd);
  // The opening must succeed exactly for the rows that expect no refusal. Its message is held only
  // to quoting the path; the full sentence is compared for the check above.
  EXPECT_EQ(fd >= 0, GetParam().refused.empty()) << error;
  if (fd < 0) {
    EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Places, OutputPlace,
    testing::Values(
        PlaceCase{"NewName", [](const fs::path& dir) { return (dir / "new.jsonl").string(); }, ""},
        PlaceCase{"RegularFile", [](const fs::path& dir) { return Written(dir / "old", "x"); }, ""},
        PlaceCase{"LinkToARegularFile",
                  [](const fs::path& dir) {
                    Written(dir / "real", "x");
                    fs::create_symlink(dir / "real", dir / "link");
                    return (dir / "link").string();
                  },
                  ""},
        PlaceCase{"Folder", [](const fs::path& dir) { return dir.string(); },
                  " is a folder, not a file."},
        PlaceCase{"MissingFolder",
                  [](const fs::path& dir) { return (dir / "no" / "t.jsonl").string(); },
                  " cannot be written: its folder \"{dir}/no\" does not exist."},
        PlaceCase{"Device", [](const fs::path&) { return std::string("/dev/full"); },
                  " is not a regular file."},
        // A pipe nobody reads must not hold the start.
        PlaceCase{"PipeWithNoReader",
                  [](const fs::path& dir) {
                    // Opening a pipe for writing normally blocks until a reader opens it, so a
                    // place has to be recognised as a pipe without waiting on it.
                    mkfifo((dir / "pipe").c_str(), 0600);
                    return (dir / "pipe").string();
                  },
                  " is not a regular file."},
        PlaceCase{"LinkThatLeadsNowhere",
                  [](const fs::path& dir) {
                    fs::create_symlink(dir / "absent", dir / "dangling");
                    return (dir / "dangling").string();
                  },
                  " is a link that leads nowhere."}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

class WholeFile : public testing::Test {
 protected:
  const ScratchFolder scratch_{"whole-file"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(WholeFile, ThroughALinkReplacesTheFileItLeadsToAndKeepsTheLink) {
  Written(dir_ / "real.json", "old");
  // The target is relative, so it counts from the link's own folder and not from the working
  // directory.
  fs::create_symlink("real.json", dir_ / "link.json");
  ASSERT_EQ(WriteWholeFile((dir_ / "link.json").string(), "new", "layout file"), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.json"));
  EXPECT_EQ(ReadAll(dir_ / "real.json"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "real.json.partial"));
}

TEST_F(WholeFile, NeverReplacesAPipe) {
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(WriteWholeFile(pipe.string(), "new", "layout file"),
            "The layout file \"" + pipe.string() + "\" is not a regular file.");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_FALSE(fs::exists(dir_ / "pipe.partial"));
}

TEST_F(WholeFile, ALeftoverBesideItDoesNotStopIt) {
  // This is the name that must be gone after a write. A run that was cut short can leave it
  // behind, and the next write has to get past it and still clear it away.
  Written(dir_ / "out.json.partial", "half of an old run");
  ASSERT_EQ(WriteWholeFile((dir_ / "out.json").string(), "new", "layout file"), "");
  EXPECT_EQ(ReadAll(dir_ / "out.json"), "new");
  EXPECT_FALSE(fs::exists(dir_ / "out.json.partial"));
}

// A disk that takes no more, while it lives: no file of this process grows past 1 KiB, and a
// write past that fails as on a full disk.
class FullDisk {
 public:
  // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the soft one
  // again without special rights.
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &before_);
    rlimit small = before_;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  // Undone in reverse: the limit is lifted first, while the signal is still ignored, so no write
  // in between can end the process.
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, signal_);
  }
  // A copy's destructor would lift the limit while the first object still relies on it.
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit before_{};
  // By default SIGXFSZ ends the process when a write passes the limit; ignored, the write fails
  // with EFBIG, "File too large". As a member initialiser this runs before the constructor's body
  // lowers the limit. It also keeps the former handler for the destructor.
  sighandler_t signal_ = ::signal(SIGXFSZ, SIG_IGN);
};

TEST_F(WholeFile, AWriteTheDiskRefusesIsAnErrorAndKeepsTheOldFile) {
  const std::string path = Written(dir_ / "out.json", "old");
  std::string error;
  {
    const FullDisk full;
    // 4096 bytes against a limit of 1024: the failure comes after part of the text could have been
    // written, so the old file survives only if the new text was not written straight over it.
    error = WriteWholeFile(path, std::string(4096, 'x'), "layout file");
  }
  EXPECT_EQ(error, "Cannot write the layout file \"" + path + "\": File too large.");
  EXPECT_EQ(ReadAll(path), "old");
  EXPECT_FALSE(fs::exists(path + ".partial"));
}

TEST_F(WholeFile, ATraceTheDiskRefusesKeepsItsFirstFailure) {
  const std::string path = (dir_ / "t.jsonl").string();
  Trace trace;
  std::string error;
  ASSERT_TRUE(trace.Open(path, error)) << error;
  {
    const FullDisk full;
    // The names and values alone are over 20 characters an event, so a hundred events pass 1024
    // bytes and the failure falls within the loop.
    for (int i = 0; i < 100; ++i) trace.Emit("contact", {{"tag", "Multiplier"}, {"n", i}});
  }
  EXPECT_EQ(trace.writeError(), "Cannot write the trace file \"" + path + "\": File too large.");
  // The limit is lifted by now, so this event could be written again. The size staying within 1024
  // bytes shows that the trace itself stopped after its first failure.
  trace.Emit("later");
  EXPECT_LE(fs::file_size(path), 1024u) << "nothing more is written after a failure";
}

TEST_F(WholeFile, ATraceIsNeverOpenedOnAPipe) {
  const fs::path pipe = dir_ / "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  Trace trace;
  std::string error;
  EXPECT_FALSE(trace.Open(pipe.string(), error));
  EXPECT_EQ(error, "The trace file \"" + pipe.string() + "\" is not a regular file.");
}

TEST_F(WholeFile, SameFileFollowsLinksAndOtherNames) {
  const std::string real = Written(dir_ / "real", "x");
  fs::create_symlink(real, dir_ / "soft");
  fs::create_hard_link(real, dir_ / "hard");
  EXPECT_TRUE(SameFile(real, (dir_ / "soft").string()));
  EXPECT_TRUE(SameFile(real, (dir_ / "hard").string()));
  EXPECT_TRUE(SameFile(real, (dir_ / "." / "real").string()));
  // Neither the file nor the folder "x" exists, so the two names can be matched only by resolving
  // ".." in the path, not by looking up a file on disk.
  EXPECT_TRUE(SameFile((dir_ / "new").string(), (dir_ / "x" / ".." / "new").string()))
      << "a name yet to be made";
  EXPECT_FALSE(SameFile(real, (dir_ / "new").string()));
  EXPECT_TRUE(InsideFolder((dir_ / "a" / "b").string(), dir_.string()));
  EXPECT_FALSE(InsideFolder((dir_.parent_path() / "elsewhere").string(), dir_.string()));
}

}  // namespace
}  // namespace sr
