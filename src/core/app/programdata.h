// ProgramData is everything the whole program shares: the data directory, the
// code page, the settings, the languages and recognition lists, the module
// lists, the loaded versions (slots), the verse maps and the current verse.
// Start-up creates and owns the one instance and hands it to every form by
// reference; nothing else holds program-wide state.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/codepage.h"
#include "core/base/datadirectory.h"
#include "core/base/error.h"
#include "core/lang/languages.h"
#include "core/maps/versemaps.h"
#include "core/marks/markfile.h"
#include "core/modules/modulecatalogue.h"
#include "core/modules/bibleversion.h"
#include "core/settings/settings.h"

namespace vbl {

struct ProgramData {
  std::filesystem::path dataDir;  // the bundled data, locations.dataDir
  // Where the user's settings, window setup and own modules are.
  DataLocations locations;
  CodePage codePage;
  // The settings file with the options, fonts, highlight colour and
  // bookmarks it keeps in memory. Never null: start-up replaces it with the
  // user's file once the data directory is known; until then it holds the
  // defaults and has no file to write.
  std::unique_ptr<Settings> settings = std::make_unique<Settings>(std::filesystem::path());
  // The language list, the active language and the recognition lists.
  Languages languages;
  ModuleCatalogue catalogue;
  std::vector<std::unique_ptr<BibleVersion>> versions;  // the slots, in title order
  VerseMaps maps;
  // The user's highlights and labels, and the file they are kept in; the
  // file is empty when it could not be read at start-up (it is then in
  // droppedFiles and never written over).
  MarkSet marks;
  std::optional<MarksInFile> marksFile;
  int currentVerse = 0;  // map-0 verse number of the caret verse
  // Set once a text window has made a verse current: until then a new text
  // window opens at its version's first verse, afterwards at the current one.
  bool hasCurrentVerse = false;
  // Files left out at start-up, with the reason, shown to the user once.
  std::vector<VblError> droppedFiles;

  // The map of slot `slot`. REQUIRES: the slot's map exists.
  const VerseMap& MapOf(int slot) const { return maps.Map(versions[size_t(slot)]->MapNumber()); }
};

}  // namespace vbl
