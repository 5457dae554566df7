// The bytes a saved copy is written as. The copy text is built in the code
// page with CR LF line ends; a file gets UTF-8 with LF, which every editor
// of today opens, or the classic form (the text as built) for programs
// that expect it.
#pragma once

#include <string>
#include <string_view>

#include "core/base/codepage.h"

namespace vbl {

enum class CopyFileForm { kUtf8Lf, kClassic };

// `text` (code page bytes, CR LF line ends) as the bytes of a file in `form`.
std::string CopyFileBytes(std::string_view text, CopyFileForm form, const CodePage& codePage);

// `text` with every CR LF turned into LF (a lone CR stays), done in the
// string given: pass a text no longer needed with std::move.
std::string WithLfLineEnds(std::string text);

}  // namespace vbl
