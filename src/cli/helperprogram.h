// Commands that run a program of their own in vbl's place (to keep a
// library out of vbl, or apart from vbl's C++ runtime).
#pragma once

#include <string>
#include <vector>

namespace vbl::cli {

// Replaces this process by `helper` (beside vbl in a build tree, in
// ../lib/verbalumen/ when installed) with `args`, the same standard streams
// and exit status. Returns only by throwing VblError (kNotFound), naming
// what it tried; `what` says what cannot be done without it.
[[noreturn]] void RunHelperInPlace(const char* helper, const std::vector<std::string>& args, const std::string& what);

}  // namespace vbl::cli
