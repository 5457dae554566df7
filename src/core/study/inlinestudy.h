// InlineStudyText writes a verse with its study layer in line, the plain
// form `vbl show` prints: a tagged word followed by its Strong's numbers and
// morphology in brackets ("loved[G25]", "loved[G25 V-AAI-3S]", numbers
// without their leading zeros), a footnote as "[note: ...]" and a cross-
// reference as "[see: ...]" where its marker stands. Headings stand on lines
// of their own before the verse; StudyHeadings gives them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/base/textcodec.h"
#include "core/study/versestudy.h"

namespace vbl {

struct StudyShown {
  bool strongs = false;
  bool morphology = false;
  bool footnotes = false;
  bool crossReferences = false;
  bool headings = false;
  bool Any() const { return strongs || morphology || footnotes || crossReferences || headings; }
};

// `storedText` (as the version stores it, read through `codec`) in UTF-8
// with what `shown` asks for of `study` in line. Positions past the text
// are taken as its end.
std::string InlineStudyText(std::string_view storedText, const VerseStudy& study, const StudyShown& shown,
                            const TextCodec& codec);

// The headings above the verse, or none when `shown` leaves them out.
std::vector<std::string> StudyHeadings(const VerseStudy& study, const StudyShown& shown);

}  // namespace vbl
