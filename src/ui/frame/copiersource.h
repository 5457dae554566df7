// CopierSource is what the Copier and Copy verse read from a document window:
// its kind, caption and version, the verses, notes or topics it offers and
// its current verse. A window gives its source through
// MdiChild::CopySource; the text, results, notes and library windows
// implement it themselves. Each call reads the window's state as it is now;
// nothing is kept.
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

  // A verse of a loaded version: its slot and its number in the version's map.
  struct SlotVerse {
    int slot = 0;
    int verse = 0;
    friend bool operator==(const SlotVerse&, const SlotVerse&) = default;
  };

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

  // Copy verse: the verse of the current item (a Bible window's caret verse,
  // in compare mode in the version whose line holds the caret; a results
  // window's current hit); nothing when the window has no verse to copy.
  virtual std::optional<SlotVerse> CopierCurrentVerse() const { return std::nullopt; }
};

}  // namespace vbl::ui
