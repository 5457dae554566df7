// BuildSyncReferences turns a table of the verses a map numbers differently
// from the common numbering into the bytes of its verses<N>.sync (see
// core/maps/syncreferences.h): one record per verse of the map, its own
// where the table does not list it.
//
// Source: one line per differing verse, tab-separated:
//   book <TAB> chapter <TAB> verse <TAB> common book <TAB> chapter <TAB> verse
#pragma once

#include <string>

#include "core/build/sourcelines.h"
#include "core/maps/versemap.h"

namespace vbl {

// Returns the .sync file's bytes for `map`. Refuses, naming the line: a
// malformed line, a number outside 1..255, a verse the map does not have, a
// verse listed twice.
std::string BuildSyncReferences(const SourceLines& source, const VerseMap& map);

}  // namespace vbl
