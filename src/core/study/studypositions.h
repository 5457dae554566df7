// A study's positions are byte offsets into the verse text as stored; these
// carry them between a text's UTF-8 form and its code-page form (the same
// characters, so every position moves with the bytes before it). The study's
// texts are UTF-8 in either case and stay as they are.
#pragma once

#include <string_view>

#include "core/base/codepage.h"
#include "core/base/textcodec.h"
#include "core/study/versestudy.h"

namespace vbl {

// `study` made over the UTF-8 verse text `utf8`, for that text in `page`.
VerseStudy StudyPositionsInCodePage(const VerseStudy& study, std::string_view utf8, const CodePage& page);

// `study` of the stored verse text `stored` (read through `codec`), for the
// text in UTF-8. Positions past the text are taken as its end.
VerseStudy StudyPositionsInUtf8(const VerseStudy& study, std::string_view stored, const TextCodec& codec);

}  // namespace vbl
