#include "core/base/runtimelibrary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/error.h"

namespace vbl {
namespace {

TEST(RuntimeLibrary, CallsAFunctionOfTheLoadedLibrary) {
  const RuntimeLibrary library("libm.so.6");
  const auto cube = library.Function<decltype(&::cbrt)>("cbrt");
  EXPECT_DOUBLE_EQ(cube(27.0), 3.0);
}

// A program without the library (or with another version of it) says which
// library and which function it missed, instead of crashing at the call.
TEST(RuntimeLibrary, AMissingLibraryOrFunctionIsANamedError) {
  try {
    const RuntimeLibrary library("libvbl-no-such-library.so.1");
    FAIL() << "a missing library loaded";
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kNotFound);
    EXPECT_EQ(e.File(), "libvbl-no-such-library.so.1");
  }
  const RuntimeLibrary library("libm.so.6");
  try {
    library.Function<void (*)()>("vbl_no_such_function");
    FAIL() << "a missing function was found";
  } catch (const VblError& e) {
    EXPECT_EQ(e.File(), "libm.so.6");
    EXPECT_NE(e.Reason().find("vbl_no_such_function"), std::string::npos) << e.Reason();
  }
}

}  // namespace
}  // namespace vbl
