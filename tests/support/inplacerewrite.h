// Another program changing a file in place while this one has it open: the
// same size afterwards, so only the file's times tell.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vbl::test {

enum class InPlaceRewrite {
  kTruncatedAndRegrown,  // cut to nothing, then written again to its old size
  kOverwritten,          // its bytes written over, never shorter
};

// Replaces the content of `path` by `bytes` (REQUIRES: as long as the file
// is) the way `how` says, through the same inode.
void RewriteInPlace(const std::filesystem::path& path, std::string_view bytes, InPlaceRewrite how);

// The version module `bytes` with every letter of its verse texts in the
// other case: the same size and tables, other texts.
std::string WithOtherVerseTexts(std::string_view bytes);

// Both ways, for tables of cases.
constexpr InPlaceRewrite kInPlaceRewrites[] = {InPlaceRewrite::kTruncatedAndRegrown, InPlaceRewrite::kOverwritten};

}  // namespace vbl::test
