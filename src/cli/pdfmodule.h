// The PDF writer module (libvbl_pdf.so) as `vbl copy --pdf` finds and calls
// it: next to the vbl executable (the build tree) or in
// ../lib/verbalumen/ beside it (an installed program).
#pragma once

#include "core/print/pdfjob.h"

namespace vbl::cli {

// Writes `job` through the module. Throws VblError naming the PDF file when
// the module is missing or the PDF cannot be written.
void WritePdf(const VblPdfJob& job);

}  // namespace vbl::cli
