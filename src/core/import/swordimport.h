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
// verse; the verses a note covers past its own (SWORD's linked entries) go
// into the ranges file beside it (core/notes/noteranges.h).
//
// Names: ChooseImportNames (core/import/importnames.h) against the modules
// present in the data directory, the output folder and `presentDirs`.
//
// A damaged module is refused: one whose entries came out empty where its
// index gives text, or whose reading SWORD reported errors for, unless
// `allowEmptyVerses` asks for it to be imported anyway (the report counts
// the empty verses). A module whose bytes past the header equal a present
// module's is not written again unless `evenIfPresent`: the report names the
// module it equals.
//
// Nothing is left half-written: every refusal comes before the first file
// is written, and files are written to a temporary name and renamed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/base/codepage.h"
#include "core/build/builtmodule.h"
#include "core/import/swordmodule.h"

namespace vbl {

struct ImportPlace {
  std::filesystem::path dataDir;  // its maps (verses0.map is map 0) are used
  std::filesystem::path outDir;   // where the module (and a new map) go
  // Further folders whose modules and maps the program loads as well (the
  // user's module folder when the output goes elsewhere).
  std::vector<std::filesystem::path> presentDirs{};
};

struct ImportOptions {
  std::string abbreviation;  // UTF-8; empty: from the module (Abbreviation= or its name)
  bool allowEmptyVerses = false;  // import a damaged module, counting its empty verses
  bool evenIfPresent = false;     // write a module equal to a present one
  // Store the texts in the code page (close forms for what it lacks, a
  // refusal where there is none) instead of as UTF-8, which keeps them all.
  bool toCodePage = false;
};

struct ImportReport {
  // Set when nothing was written because the module is present already:
  // the abbreviation (UTF-8) and file of the module it equals.
  std::string alreadyPresentAs;
  std::filesystem::path alreadyPresentFile;
  std::filesystem::path moduleFile;           // the .dat written
  std::optional<std::filesystem::path> newMap;  // a verses<N>.map written, if any
  int mapNumber = 0;
  std::string kind;  // "bible", "comment" or "dict"
  BuiltModule built;  // counts (its bytes are dropped)
  size_t closeForms = 0;  // characters written as a close form
  long emptyVerses = 0;   // with allowEmptyVerses: entries that came out empty
  long coveredVerses = 0;  // commentaries: verses a note covers past its own (NoteRanges)
  std::string abbreviation, title;  // UTF-8, as written
  std::vector<std::string> remarks;  // names changed on the way, and why
};

// The file name of the module imported from `info`: its name in lower case
// with ".dat".
std::string ImportedFileName(const SwordModuleInfo& info);

// Imports `content` into `place.outDir`: its texts in UTF-8, or with
// `options.toCodePage` in `codePage` (the names are always in `codePage`).
// Throws VblError naming the module for: a module that is not importable or
// damaged, a versification book the book table lacks, a module without text,
// refused characters (ImportEncoder::Check, code page only), names that do
// not fit, and what writing the files meets.
ImportReport ImportSwordModule(const SwordModuleContent& content, const ImportPlace& place,
                               const CodePage& codePage, const ImportOptions& options = {});

}  // namespace vbl
