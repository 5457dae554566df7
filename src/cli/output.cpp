/*
 * Sends finished UTF-8 text byte for byte to its destination and words counts for messages.
 */
#include "cli/output.h"

#include <cstdio>
#include <fstream>

#include "core/base/error.h"

namespace vbl::cli {

void WriteOutput(const Arguments& arguments, const std::string& utf8) {
  const auto out = arguments.Value("out");
  if (!out) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    return;
  }
  std::ofstream file(*out, std::ios::binary | std::ios::trunc);
  file.write(utf8.data(), std::streamsize(utf8.size()));
  // Closing flushes what is still buffered, so the test below also catches a write that fails only
  // then.
  file.close();
  if (!file) throw VblError::Io(*out, "cannot write the copy");
}

std::string Counted(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace vbl::cli
