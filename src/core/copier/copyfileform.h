// The bytes a saved copy is written as. The copy text is built in its
// source's stored form (code page or UTF-8) with CR LF line ends; a file
// gets UTF-8 with LF, which every editor of today opens, or the classic form
// (code-page bytes with CR LF) for programs that expect it.
#pragma once

#include <string>
#include <string_view>

#include "core/base/textcodec.h"

namespace vbl {

enum class CopyFileForm { kUtf8Lf, kClassic };

// `text` (stored as `source` stores it, CR LF line ends) as the bytes of a
// file in `form`. In the classic form a character the code page cannot hold
// becomes "?"; `unheld`, when given, receives those characters (UTF-8, each
// once, in order of appearance).
std::string CopyFileBytes(std::string_view text, CopyFileForm form, const TextCodec& source,
                          std::string* unheld = nullptr);

// `text` with every CR LF turned into LF (a lone CR stays), done in the
// string given: pass a text no longer needed with std::move.
std::string WithLfLineEnds(std::string text);

}  // namespace vbl
