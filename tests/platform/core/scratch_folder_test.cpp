/*
 * Checks that a ScratchFolder makes one folder directly in the temporary folder, removes it with
 * its contents when it goes out of scope, and can be emptied while it stays. The tests copy the
 * path out of an inner block, so they can look for the folder after its owner has been destroyed.
 */
#include "platform/testing/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sr {
namespace {

namespace fs = std::filesystem;

// A parameterised test's name holds a '/': the folder must still be one, directly in the
// temporary folder, or its parent would stay behind.
TEST(ScratchFolder, IsOneFolderInTheTemporaryFolderWhateverItsLabel) {
  fs::path made;
  {
    const ScratchFolder scratch("Suite/Case 1:\n*");
    made = scratch.path();
    EXPECT_TRUE(fs::is_directory(made));
    EXPECT_EQ(made.parent_path(), fs::temp_directory_path());
    EXPECT_EQ(made.filename().string().find_first_of("/ :\n*"), std::string::npos) << made;
  }
  EXPECT_FALSE(fs::exists(made));
}

TEST(ScratchFolder, GoesWithAllItHoldsAlsoWhatATestMadeReadOnly) {
  const ScratchFolder outside("outside");
  std::ofstream(outside.path() / "kept") << "not the scratch folder's";
  fs::path made;
  {
    const ScratchFolder scratch("read-only");
    made = scratch.path();
    fs::create_directories(made / "a" / "b");
    std::ofstream(made / "a" / "b" / "file") << "x";
    // Removal must delete this link itself and not descend into the other folder.
    fs::create_directory_symlink(outside.path(), made / "a" / "link");
    // The inner folder is locked first: once "a" has no permissions, an ordinary user can no
    // longer reach "b". Removal has to restore access from the outside in.
    fs::permissions(made / "a" / "b", fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(made / "a", fs::perms::none);
  }
  EXPECT_FALSE(fs::exists(made));
  EXPECT_TRUE(fs::exists(outside.path() / "kept")) << "a link was followed out of the folder";
}

TEST(ScratchFolder, ClearEmptiesTheFolderAndKeepsIt) {
  const ScratchFolder scratch("clear");
  std::ofstream(scratch.File("one")) << "1";
  fs::create_directories(scratch.path() / "two");
  scratch.Clear();
  EXPECT_TRUE(fs::is_directory(scratch.path()));
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

}  // namespace
}  // namespace sr
