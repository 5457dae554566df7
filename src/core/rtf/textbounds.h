// TextBounds: how much text a window hands to the text layout. Qt lays out a
// paragraph whole, and its line breaking grows with the square of a stretch
// that has no break opportunity, so one long line in a module or a note
// would freeze the program. Every text the windows show is cut to these
// bounds first, far above any real text (the longest article of the bundled
// books has 52 KB, a verse well under 1 KB), and the cut is marked where it
// happens, so nobody mistakes it for the whole. The pane itself breaks
// stretches longer than kMaxUnbrokenStretch (see RichTextView).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/rtf/rtfdocument.h"

namespace vbl {

// Text bytes of one paragraph (a verse, a paragraph of an article, a line of
// a note).
constexpr size_t kMaxParagraphBytes = 64 * 1024;
// Character formats (runs) of one paragraph and of one document; the text of
// the runs past either joins the last run kept in its paragraph.
constexpr size_t kMaxRunsPerParagraph = 4096;
constexpr size_t kMaxRunsPerDocument = 4096;
// Paragraphs of one document (a page, an article).
constexpr size_t kMaxParagraphs = 16384;
// Text bytes of one rich document (an article, a commentary entry, a page):
// five times the longest real article, and laid out in about 100 ms.
constexpr size_t kMaxDocumentBytes = 256 * 1024;
// Bytes of one note, its line ends included.
constexpr size_t kMaxNoteBytes = 4 * 1024 * 1024;
// Characters in a row without a break opportunity that the layout is given.
constexpr size_t kMaxUnbrokenStretch = 256;

// Put where a text was cut: after the last byte kept of a paragraph, and at
// the end of a document or note that lost its rest.
constexpr std::string_view kCutMark = " [...]";

// Cuts `document` to the bounds above: a paragraph longer than
// kMaxParagraphBytes ends after that many bytes and kCutMark (bold), runs
// past the run bounds join the last kept run of their paragraph, paragraphs past
// kMaxParagraphs go and so does text past kMaxDocumentBytes, the last kept
// paragraph ending in kCutMark. Returns true when anything was cut.
bool BoundDocument(RtfDocument& document);

// A note (code page bytes, lines ended by CR LF) cut to the bounds: nothing
// when it lies within them (at most kMaxNoteBytes, no line longer than
// kMaxParagraphBytes); otherwise each long line cut and marked and the whole
// cut after kMaxNoteBytes and marked.
std::optional<std::string> BoundNoteText(std::string_view text);

// True when `text` holds more than kMaxUnbrokenStretch bytes in a row
// without a space, tab, hyphen or line end.
bool HasLongUnbrokenStretch(std::string_view text);

}  // namespace vbl
