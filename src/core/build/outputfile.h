// WriteOutputFile stores a built file: the bytes go to a temporary file in the
// same directory, flushed, which then replaces `path`, so a failed build or
// import never leaves a half-written module where the program would find it.
#pragma once

#include <filesystem>
#include <string_view>

#include "core/base/filesink.h"

namespace vbl {

// `sink` writes and flushes (a test's may fail). Throws VblError (kIo)
// naming `path` when it cannot be written; `path` is then as it was.
void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes,
                     FileSink& sink = FileSink::System());

}  // namespace vbl
