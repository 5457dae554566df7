// NoteStore is the note store of one notes window: a user's note set (*.nts,
// editable) or a commentary module (read-only), one plain-text note per verse
// of map 0. It holds the file open and locked for its whole life: a second
// store on the same note set fails with a clear message.
//
// File layout (integers 32-bit little-endian, signed):
//   0     364       module header, kind "comment"; field 76 the offset t of
//                   the verse table, field 80 the offset x of the text area
//   t     4 x N     entry i: start of note i relative to x; never decreasing
//   x     ...       the notes in verse order without gaps, each its text
//                   (code page bytes, or UTF-8 when the header carries the
//                   UTF-8 mark; lines ended by CR LF) and one 0 byte;
//                   note i runs to the start of note i + 1, the last to the
//                   end of the file
// N = (x - t) / 4 is fixed when the set is created (map 0's verse count then).
// A commentary has the same body; t and x are its sections 1 and 2.
//
// Saving writes the whole new image atomically (temporary file, flush,
// rename), so a failed save leaves the previous file intact.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/filesink.h"
#include "core/base/lockedfile.h"
#include "core/modules/moduleheader.h"
#include "core/notes/notesetsync.h"

namespace vbl {

constexpr std::string_view kNoteSetExtension = ".nts";

class NoteStore final {
 public:
  NoteStore(NoteStore&&) = default;
  NoteStore& operator=(NoteStore&&) = default;
  NoteStore(const NoteStore&) = delete;
  NoteStore& operator=(const NoteStore&) = delete;

  // The image of a new, empty set for `verseCount` verses: the header (kind
  // "comment", table at 364, text at 364 + 4 N, every other byte zero), the
  // entries 0, 1, ..., N - 1 and N zero bytes; 364 + 5 N bytes. Throws
  // VblError (kInvalidArgument) unless 1 <= verseCount <= 65536. A UTF-8 set
  // also carries the UTF-8 mark.
  static std::string NewNoteSetImage(int verseCount, TextEncoding encoding = TextEncoding::kCodePage);

  // Writes a new, empty set to `path` (replacing a file of that name, unless
  // it is open elsewhere) and opens it. Throws VblError naming the path.
  static NoteStore CreateNoteSet(const std::filesystem::path& path, int verseCount,
                                 FileSink& sink = FileSink::System(),
                                 TextEncoding encoding = TextEncoding::kCodePage);

  // Opens the user's note set `path` for reading and writing; when the file
  // or its directory cannot be written (a save replaces the file, so it
  // needs both), it opens as OpenNoteSetForReading does. Throws VblError
  // naming it: kNotFound, kIo (also when it is open elsewhere), kCorruption
  // when it is shorter than the header, its table or text offset lies outside
  // it, or its entries decrease or point outside the text area.
  static NoteStore OpenNoteSet(const std::filesystem::path& path);

  // Opens the user's note set `path` only to read it (under a shared lock,
  // so readers share it and nobody opens it for writing meanwhile; a set
  // already open for writing is read as it was saved last; the file needs no
  // write permission): ReadOnly() is true, SaveNote throws and SaveNoteAs
  // writes another file, which the store then goes on with for reading and
  // writing. Throws as OpenNoteSet does.
  static NoteStore OpenNoteSetForReading(const std::filesystem::path& path);

  // Opens the commentary module `path` read-only; `head` is its descriptor
  // from the library list (sections 1 and 2 give table and text), `libIndex`
  // its position there. Throws as OpenNoteSet does.
  static NoteStore OpenCommentary(const std::filesystem::path& path, const ModuleHeader& head,
                                  int libIndex);

  // Whether another file was renamed over the set's name since the store
  // opened or saved it (see notesetsync.h); never for a set opened for
  // reading or a commentary.
  bool ChangedOnDisk() const;
  // Takes in the file now at FileName(): every note merged (MergedNote) from
  // the store's own (the base), `unsaved` (verse to stored text: this side's
  // changes not saved yet) and the new file's, written back atomically in
  // the new file's header and opened, locked, in place of the old one.
  // Throws VblError: kCorruption when the new file is not a note set of this
  // verse count and encoding (nothing is written and the store keeps its
  // file), as SaveNote does otherwise.
  ExternalChangeReport MergeExternalChange(const std::map<int, std::string>& unsaved,
                                           std::string_view conflictHeading = kConflictCopyHeading,
                                           FileSink& sink = FileSink::System());

  // Takes in `copy`, a sync program's conflict copy of this set
  // (SyncConflictCopiesOf): every note joined (JoinedNote) from this set's
  // own, or `unsaved` (verse to stored text) where given, and the copy's,
  // saved as SaveNotes does; then the copy is removed. Throws VblError:
  // kCorruption when the copy is not a note set of this verse count and
  // encoding, as SaveNotes does otherwise; the copy then stays where it is.
  ExternalChangeReport TakeInConflictCopy(const std::filesystem::path& copy,
                                          const std::map<int, std::string>& unsaved,
                                          std::string_view conflictHeading = kConflictCopyHeading,
                                          FileSink& sink = FileSink::System());

  // The window caption of a note set: the file name without its directory,
  // the first occurrence of its extension (from its last '.') removed, so
  // "dir/My notes.nts" gives "My notes" and ".nts" gives "".
  static std::string NoteSetCaption(const std::filesystem::path& fileName);

  bool OwnSet() const { return m_ownSet; }
  // An own set open for reading only (see OpenNoteSetForReading).
  bool ReadOnly() const { return m_readOnly; }
  int LibIndex() const { return m_libIndex; }
  const std::filesystem::path& FileName() const { return m_fileName; }
  // NoteSetCaption of the file for a set, the book's title for a commentary.
  std::string Caption() const;
  // N, as the file gives it.
  int VerseCount() const { return int(m_offsets.size()); }
  // How the notes are stored: as the header's mark says.
  TextEncoding Encoding() const { return m_encoding; }

  // The stored length of note `verse`, its terminating zero included: 1 or
  // less means the verse has no note. A verse outside the set has length 0.
  int64_t NoteLength(int verse) const;
  bool HasNote(int verse) const { return NoteLength(verse) >= 2; }
  // The nearest verse before `verse` that has a note, and the nearest after
  // it, as Previous note and Next note go; -1 when there is none. `verse`
  // may lie outside the set.
  int PreviousNoteBefore(int verse) const;
  int NextNoteAfter(int verse) const;
  // The stored bytes of note `verse`, its terminating zero included; empty
  // for a verse outside the set. Throws VblError when the file cannot be read.
  std::string ReadNote(int verse) const;
  // The note's text: the stored bytes before the first zero.
  std::string NoteText(int verse) const;
  // The verses that have a note, in order.
  std::vector<int> VersesWithNotes() const;

  // Stores `text` (the editor's plain text, lines ended by CR LF) as the note
  // of `verse`; an empty text removes the note. Entries after the verse move
  // by the change of length, entries up to it stay. Throws VblError:
  // When another machine's copy replaced the file meanwhile, the note is
  // merged into it instead (MergeExternalChange), so that neither side's
  // changes are lost. Throws VblError:
  // kInvalidArgument for a commentary, a set opened for reading or a verse
  // outside the set, kIo when
  // the file cannot be written; the file and the store then stay as they were.
  void SaveNote(int verse, std::string_view text, FileSink& sink = FileSink::System());

  // Stores every text of `texts` (verse to stored text, as SaveNote takes
  // it) in one save of the whole set: the set holds all of them or, when it
  // throws as SaveNote does, none.
  void SaveNotes(const std::map<int, std::string>& texts, FileSink& sink = FileSink::System());

  // SaveNote into `path` instead: the whole set, the note included, is
  // written there and the store goes on with that file, for reading and
  // writing; the old file stays as it was. Throws as SaveNote does (also for
  // `path` naming the file of a set opened for reading); then the store
  // keeps the old file.
  void SaveNoteAs(const std::filesystem::path& path, int verse, std::string_view text,
                  FileSink& sink = FileSink::System());

  // Rewrites an 8-bit set as UTF-8 (every note converted from `codePage`,
  // the header marked), atomically like a save; a UTF-8 set stays as it is.
  // Throws as SaveNote does; then the set stays as it was.
  void ConvertToUtf8(const CodePage& codePage, FileSink& sink = FileSink::System());

 private:
  NoteStore() = default;

  static NoteStore OpenOwnSet(const std::filesystem::path& path, bool forWriting);
  void LoadTable(int64_t tableOffset, int64_t textOffset);
  // The new file image with `text` as the note of `verse`, and the new offsets.
  // Throws for a commentary and for a verse outside the set.
  std::string BuildImage(int verse, std::string_view text, std::vector<int64_t>& offsets) const;
  void RefuseReadOnly() const;

  bool m_ownSet = false;
  bool m_readOnly = false;  // an own set opened only for reading
  int m_libIndex = 0;
  std::filesystem::path m_fileName;
  std::string m_title;      // a commentary's title
  LockedFile m_noteFile;
  int64_t m_tableOffset = 0;
  int64_t m_textStart = 0;
  std::vector<int64_t> m_offsets;  // absolute offset of every note
  TextEncoding m_encoding = TextEncoding::kCodePage;
};

}  // namespace vbl
