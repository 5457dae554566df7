/*
 * Checks that a write that fails throws and leaves the old file's bytes untouched, and that a
 * later write to the same path replaces them.
 */
#include "core/build/outputfile.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/failingsink.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

TEST(WriteOutputFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const test::TempDir dir;
  const auto path = dir.Write("kjv.dat", "the old module");
  for (test::FailingSink sink : {test::FailingSink(3), test::FailingSink(test::FailingSink::kNever, true)}) {
    EXPECT_THROW(WriteOutputFile(path, "a new module, cut off", sink), VblError);
    EXPECT_EQ(ReadWholeFile(path), "the old module");
    // The one entry is the old file itself; a temporary left behind would make this 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  }
  WriteOutputFile(path, "the new module");
  EXPECT_EQ(ReadWholeFile(path), "the new module");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
}  // namespace vbl
