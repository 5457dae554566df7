/*
 * Gives tests a file whose contents change under a reader that has it open, and module bytes that
 * differ from the old ones in letter case alone.
 */
#include "support/inplacerewrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

#include "core/modules/moduleheader.h"

namespace vbl::test {

void RewriteInPlace(const std::filesystem::path& path, std::string_view bytes, InPlaceRewrite how) {
  if (std::filesystem::file_size(path) != bytes.size()) throw std::logic_error("a rewrite keeps the size");
  const int flags = O_WRONLY | (how == InPlaceRewrite::kTruncatedAndRegrown ? O_TRUNC : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) throw std::runtime_error("cannot open " + path.string());
  size_t written = 0;
  // pwrite may take fewer bytes than asked, so the loop goes on from what is written. An error or
  // a zero ends it, and the size check after the close reports that.
  while (written < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written, off_t(written));
    if (n <= 0) break;
    written += size_t(n);
  }
  ::close(fd);
  if (written != bytes.size()) throw std::runtime_error("cannot write " + path.string());
}

std::string WithOtherVerseTexts(std::string_view bytes) {
  std::string other(bytes);
  // Swapping case changes one byte for one byte, so section starts and tables stay valid.
  for (size_t i = size_t(ParseModuleHeader(bytes).sectionStarts[4]); i < other.size(); ++i) {
    const auto c = static_cast<unsigned char>(other[i]);
    other[i] = char(std::isupper(c) ? std::tolower(c) : std::toupper(c));
  }
  return other;
}

}  // namespace vbl::test
