// Two programs changing the same marks file (two machines whose folders a
// sync program keeps in step): each side's changes since the version both
// started from (the base) are kept. A mark or label changed on one side
// only takes that side's form, one removed on one side and untouched on the
// other goes; a mark changed on both sides keeps both sides' labels and our
// highlight (theirs when we have none), so neither side loses a label.
#pragma once

#include "core/marks/markset.h"

namespace vbl {

MarkSet MergeMarkChanges(const MarkSet& base, const MarkSet& ours, const MarkSet& theirs);

}  // namespace vbl
