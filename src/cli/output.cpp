#include "cli/output.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/base/error.h"
#include "core/copier/copyfileform.h"

namespace vbl::cli {

void WriteOutput(const Arguments& arguments, std::string_view text, const TextCodec& codec, bool lfLineEnds) {
  // Large enough that the writes cost nothing beside the conversion, small
  // enough to stay in the cache.
  constexpr size_t kPieceSize = size_t(64) << 10;
  const auto out = arguments.Value("out");
  std::ofstream file;
  if (out) file.open(*out, std::ios::binary | std::ios::trunc);
  for (size_t at = 0; at < text.size();) {
    size_t end = std::min(text.size(), at + kPieceSize);
    if (end < text.size() && text[end - 1] == '\r') ++end;  // a CR LF stays in one piece
    // A UTF-8 character stays in one piece too.
    while (codec.IsUtf8() && end < text.size() && end > at + 1 && (uint8_t(text[end]) & 0xC0) == 0x80) --end;
    std::string piece = codec.ToUtf8(text.substr(at, end - at));
    if (lfLineEnds) piece = WithLfLineEnds(std::move(piece));
    if (out) {
      file.write(piece.data(), std::streamsize(piece.size()));
    } else {
      std::fwrite(piece.data(), 1, piece.size(), stdout);
    }
    at = end;
  }
  if (!out) return;
  file.close();
  if (!file) throw VblError::Io(*out, "cannot write the copy");
}

std::string Counted(long long count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace vbl::cli
