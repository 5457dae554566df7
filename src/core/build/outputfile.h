// WriteOutputFile stores a built file: the bytes go to a temporary file in the
// same directory, which then replaces `path`, so a failed build never leaves a
// half-written module where the program would find it.
#pragma once

#include <filesystem>
#include <string_view>

namespace vbl {

// Throws VblError (kIo) naming `path` when it cannot be written.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace vbl
