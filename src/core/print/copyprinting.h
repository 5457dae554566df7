// PrintCopyText prints the text of a copy (the Copier's lines, CR LF ended)
// through a line printer as pages that say what they are: a heading with the
// range and its version on top of each page, "Page n of m" at the bottom,
// and, for Bible text, the translators' added words in italics instead of in
// brackets. The Copier's printer and PDF file and `vbl copy --pdf` share it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/print/lineprinterlayout.h"

namespace vbl {

struct CopyPageSetup {
  std::string heading;  // e.g. "Romans 8:28-39, King James Version"; empty: none
  std::string footer;   // may hold {$PAGE} and {$PAGES}; empty: none
  bool italicBrackets = false;
  bool rightToLeft = false;  // the text runs right to left: its lines start at the right
  // Each line runs in the direction of its first letter (a UTF-8 copy of
  // notes or articles); see LinePrinterLayout::SetDirectionFromText.
  bool directionFromText = false;
};

// The lines of a copy, each ended by CR LF; a last line without it counts too.
std::vector<std::string_view> CopyLines(std::string_view text);

// Prints `text` on `printer` (its font, margins and device chosen) with
// `setup`, one document titled with the heading (when there is one). Between lines `cancelled` is asked; when it says
// yes the document is aborted and false returned. Throws VblError
// when the printer fails; no document stays open then.
bool PrintCopyText(LinePrinterLayout& printer, std::string_view text, const CopyPageSetup& setup,
                   const std::function<bool()>& cancelled = {});

}  // namespace vbl
