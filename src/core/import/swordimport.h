// ImportSwordModule turns the content of one SWORD module into a module of
// ours: a Bible into a bible module over a verse map, a commentary into a
// comment module over map 0, a dictionary into a dict module, each through
// the module builder's writers. Texts are converted by ConvertVerseMarkup or
// ConvertEntryMarkup and encoded by ImportEncoder.
//
// Versification: the Bible's versification becomes map bytes with the book
// numbers of the book table (a book the versification lacks within the
// numbers it uses is one verse long, so the map stays dense). A map of the
// data directory or the output folder with the same bytes is used; otherwise
// the map is written as verses<N>.map (the next free N) into the output
// folder. A commentary's verses are carried into map 0 by book, chapter and
// verse.
//
// Nothing is left half-written: every refusal comes before the first file
// is written, and files are written to a temporary name and renamed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/base/codepage.h"
#include "core/build/builtmodule.h"
#include "core/import/swordmodule.h"

namespace vbl {

struct ImportPlace {
  std::filesystem::path dataDir;  // its maps (verses0.map is map 0) are used
  std::filesystem::path outDir;   // where the module (and a new map) go
};

struct ImportOptions {
  std::string abbreviation;  // UTF-8; empty: from the module (Abbreviation= or its name)
};

struct ImportReport {
  std::filesystem::path moduleFile;           // the .dat written
  std::optional<std::filesystem::path> newMap;  // a verses<N>.map written, if any
  int mapNumber = 0;
  std::string kind;  // "bible", "comment" or "dict"
  BuiltModule built;  // counts (its bytes are dropped)
  size_t closeForms = 0;  // characters written as a close form
};

// The file name of the module imported from `info`: its name in lower case
// with ".dat".
std::string ImportedFileName(const SwordModuleInfo& info);

// Imports `content` into `place.outDir` in `codePage`. Throws VblError
// naming the module for: a module that is not importable, a versification
// book the book table lacks, a module without text, refused characters
// (ImportEncoder::Check), names that do not fit, and what writing the files
// meets.
ImportReport ImportSwordModule(const SwordModuleContent& content, const ImportPlace& place,
                               const CodePage& codePage, const ImportOptions& options = {});

}  // namespace vbl
