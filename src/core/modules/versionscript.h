// The script a Bible version is written in, told by the first letter of its
// first verses with text (a version may begin with empty verses). Every view,
// the Copier and the command line take the direction a version's verses run
// from it.
#pragma once

#include "core/base/textscript.h"

namespace vbl {

class BibleVersion;
class CodePage;

// The script of `version`, whose 8-bit texts are in `codePage`; kNone when
// its first verses hold no letter. Throws VblError when a verse cannot be read.
TextScript ScriptOfVersion(const BibleVersion& version, const CodePage& codePage);

}  // namespace vbl
