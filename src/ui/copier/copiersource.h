// CopierSource is what the Copier and the copy commands ask of a document
// window other than a text window (TextWindow, which they know by itself): the
// results, notes and library windows are read through CopierSourceOf, and
// any other window can implement it to be copied from. Each call reads the
// window's state as it is now; nothing is kept.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/base/textcodec.h"

namespace vbl {
class LibraryBook;
}

namespace vbl::ui {

class CopierSource {
 public:
  enum class Kind { kBible, kResults, kNotes, kTopics };

  virtual ~CopierSource() = default;

  virtual Kind CopierKind() const = 0;
  // The second part of the Copier's caption: the window's caption (results
  // windows: message 79).
  virtual QString CopierCaption() const = 0;
  // The version slot of a Bible or results window; 0 for the others.
  virtual int CopierVersionSlot() const { return 0; }
  // Results: the verse numbers of the hits (in the map of the version), in
  // list order. Notes: the map-0 verse numbers of the note list, ascending.
  virtual std::vector<int> CopierVerses() const { return {}; }
  // Notes: the stored bytes of the note of map-0 verse `verse`, its
  // terminating zero included (one byte or none: no note).
  virtual std::string CopierNote(int /*verse*/) const { return {}; }
  // Notes: how the set stores its notes.
  virtual TextEncoding CopierTextEncoding() const { return TextEncoding::kCodePage; }
  // Topics: the dictionary the window shows (it owns it), or nullptr.
  virtual LibraryBook* CopierBook() const { return nullptr; }

  // Copy verse: the verse number (map of CopierVersionSlot) of the current
  // item; nothing when the window has no verse to copy.
  virtual std::optional<int> CopierCurrentVerse() const { return std::nullopt; }
};

}  // namespace vbl::ui
