/*
 * Keeps a note set or commentary as an open file plus a table of absolute offsets in memory, and
 * reads note texts from the file on demand. The factories open the file and hand its two offsets
 * to LoadTable, which must succeed before a store is returned. Writers assemble a complete image
 * (header, table, texts), put it in place through LockedFile and only then assign the new offsets,
 * so that file and table change together. SaveNote and SaveNotes first ask ChangedOnDisk and turn
 * to MergeExternalChange when another file has taken the name.
 */
#include "core/notes/notestore.h"

#include <unistd.h>

#include <limits>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/maps/versemap.h"

namespace vbl {
namespace {

constexpr int64_t kEntrySize = 4;

// Whether a save could replace `path`: the file (through a link, its target)
// and the directory it is renamed into must both be writable. A missing file
// says yes, so that opening it reports it missing.
bool CanReplace(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path target = std::filesystem::canonical(path, ec);
  if (ec) return true;
  std::filesystem::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  return ::access(target.c_str(), W_OK) == 0 && ::access(dir.c_str(), W_OK) == 0;
}

}  // namespace

// Each verse gets 5 bytes, a 4-byte entry and a lone zero, so its note has length 1, which HasNote
// reads as no note. For 3 verses the table is at 364 with the entries 0, 1, 2, the text area
// starts at 376 and the image is 379 bytes long.
std::string NoteStore::NewNoteSetImage(int verseCount, TextEncoding encoding) {
  if (verseCount < 1 || size_t(verseCount) > kMaxVerses) {
    throw VblError::InvalidArgument("a note set needs 1 to " + std::to_string(kMaxVerses) +
                                    " verses, not " + std::to_string(verseCount));
  }
  ModuleHeader head;
  head.kindTag = std::string(kCommentKind);
  head.encoding = encoding;
  const auto tableOffset = int32_t(kModuleHeaderSize);
  head.sectionStarts = {tableOffset, tableOffset + int32_t(kEntrySize) * verseCount, 0, 0, 0};
  std::string image = SerializeModuleHeader(head);
  image.reserve(kModuleHeaderSize + 5 * size_t(verseCount));
  for (int i = 0; i < verseCount; ++i) AppendLE32(image, i);
  image.append(size_t(verseCount), '\0');
  return image;
}

NoteStore NoteStore::CreateNoteSet(const std::filesystem::path& path, int verseCount,
                                   FileSink& sink, TextEncoding encoding) {
  const std::string image = NewNoteSetImage(verseCount, encoding);
  NoteStore store;
  store.m_ownSet = true;
  store.m_encoding = encoding;
  store.m_fileName = path;
  store.m_noteFile = LockedFile::Create(path, image, sink);
  store.LoadTable(int64_t(kModuleHeaderSize), int64_t(kModuleHeaderSize) + kEntrySize * verseCount);
  return store;
}

NoteStore NoteStore::OpenNoteSet(const std::filesystem::path& path) {
  return OpenOwnSet(path, CanReplace(path));
}

NoteStore NoteStore::OpenNoteSetForReading(const std::filesystem::path& path) {
  return OpenOwnSet(path, false);
}

NoteStore NoteStore::OpenOwnSet(const std::filesystem::path& path, bool forWriting) {
  NoteStore store;
  store.m_ownSet = true;
  store.m_readOnly = !forWriting;
  store.m_fileName = path;
  store.m_noteFile = forWriting ? LockedFile::Open(path) : LockedFile::OpenForReading(path);
  if (store.m_noteFile.Size() < kModuleHeaderSize) {
    throw VblError::Corruption(path.string(), "shorter than the note set header of " +
                                                  std::to_string(kModuleHeaderSize) + " bytes");
  }
  const std::string header = store.m_noteFile.ReadAt(0, kModuleHeaderSize);
  store.m_encoding = ParseModuleHeader(header).encoding;
  store.LoadTable(ReadLE32(header, 76), ReadLE32(header, 80));
  return store;
}

// The offsets come from the caller's descriptor, not from the file's own header, and LoadTable
// checks them against the file. m_readOnly stays false for a commentary: writers refuse it by
// m_ownSet instead.
NoteStore NoteStore::OpenCommentary(const std::filesystem::path& path, const ModuleHeader& head,
                                    int libIndex) {
  NoteStore store;
  store.m_ownSet = false;
  store.m_libIndex = libIndex;
  store.m_fileName = path;
  store.m_title = head.title;
  store.m_encoding = head.encoding;
  store.m_noteFile = LockedFile::OpenForReading(path);
  store.LoadTable(head.sectionStarts[0], head.sectionStarts[1]);
  return store;
}

// Checks the offsets, then turns the relative entries into absolute ones. With the text at 376, a
// file of 385 bytes and entries 0, 6, 7, the notes start at 376, 382 and 383 and have lengths 6, 1
// and 2. The members are assigned at the end, so a throw leaves them as they were.
void NoteStore::LoadTable(int64_t tableOffset, int64_t textOffset) {
  const std::string file = m_fileName.string();
  const auto size = int64_t(m_noteFile.Size());
  if (tableOffset < int64_t(kModuleHeaderSize) || textOffset < tableOffset || textOffset > size) {
    throw VblError::Corruption(file, "verse table at " + std::to_string(tableOffset) +
                                         " and text at " + std::to_string(textOffset) +
                                         " do not fit the file of " + std::to_string(size) +
                                         " bytes");
  }
  if ((textOffset - tableOffset) % kEntrySize != 0) {
    throw VblError::Corruption(file, "the verse table is not a whole number of entries");
  }
  const std::string table =
      m_noteFile.ReadAt(uint64_t(tableOffset), size_t(textOffset - tableOffset));
  std::vector<int64_t> offsets;
  offsets.reserve(table.size() / kEntrySize);
  for (size_t at = 0; at < table.size(); at += kEntrySize) {
    const int64_t offset = textOffset + ReadLE32(table, at);
    // The floor is the previous note's start, or the text area's for the first verse, so no entry
    // can point before the text area. Equal neighbours pass and give a note of length 0.
    const int64_t floor = offsets.empty() ? textOffset : offsets.back();
    if (offset < floor || offset > size) {
      throw VblError::Corruption(file, "the entry of verse " + std::to_string(at / kEntrySize) +
                                           (offset < floor ? " decreases" : " lies beyond the end"));
    }
    offsets.push_back(offset);
  }
  m_tableOffset = tableOffset;
  m_textStart = textOffset;
  m_offsets = std::move(offsets);
}

std::string NoteStore::NoteSetCaption(const std::filesystem::path& fileName) {
  std::string name = fileName.filename().string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name;
  const std::string extension = name.substr(dot);
  name.erase(name.find(extension), extension.size());
  return name;
}

std::string NoteStore::Caption() const {
  return m_ownSet ? NoteSetCaption(m_fileName) : m_title;
}

// The last note ends with the file, so m_offsets and the size of m_noteFile must belong to the
// same image; a writer that changed only one of them would give wrong lengths.
int64_t NoteStore::NoteLength(int verse) const {
  if (verse < 0 || verse >= VerseCount()) return 0;
  const size_t i = size_t(verse);
  const int64_t end =
      i + 1 < m_offsets.size() ? m_offsets[i + 1] : int64_t(m_noteFile.Size());
  return std::max<int64_t>(0, end - m_offsets[i]);
}

int NoteStore::PreviousNoteBefore(int verse) const {
  // The clamp starts the search at the last verse when `verse` lies past the end; for 0 or less
  // the loop does not run.
  for (int y = std::min(verse, VerseCount()) - 1; y >= 0; --y) {
    if (HasNote(y)) return y;
  }
  return -1;
}

int NoteStore::NextNoteAfter(int verse) const {
  for (int y = std::max(verse + 1, 0); y < VerseCount(); ++y) {
    if (HasNote(y)) return y;
  }
  return -1;
}

std::string NoteStore::ReadNote(int verse) const {
  const int64_t length = NoteLength(verse);
  // Length 0 also covers a verse outside the set, so the index below is in range.
  if (length == 0) return {};
  return m_noteFile.ReadAt(uint64_t(m_offsets[size_t(verse)]), size_t(length));
}

std::string NoteStore::NoteText(int verse) const {
  std::string note = ReadNote(verse);
  // Without a zero, find gives npos, the largest size_t, and the minimum keeps the whole note.
  note.resize(std::min(note.size(), note.find('\0')));
  return note;
}

std::vector<int> NoteStore::VersesWithNotes() const {
  std::vector<int> verses;
  for (int verse = 0; verse < VerseCount(); ++verse) {
    if (HasNote(verse)) verses.push_back(verse);
  }
  return verses;
}

// Changes nothing in the store: callers write the image and then adopt `offsets`. It refuses by
// m_ownSet but not by m_readOnly, which lets SaveNoteAs write a set opened for reading to another
// file.
std::string NoteStore::BuildImage(int verse, std::string_view text,
                                  std::vector<int64_t>& offsets) const {
  if (!m_ownSet) {
    throw VblError::InvalidArgument(m_fileName.string() + ": a commentary cannot be changed");
  }
  if (verse < 0 || verse >= VerseCount()) {
    throw VblError::InvalidArgument(m_fileName.string() + ": verse " + std::to_string(verse) +
                                    " is outside the note set of " +
                                    std::to_string(VerseCount()) + " verses");
  }
  const auto size = int64_t(m_noteFile.Size());
  const size_t c = size_t(verse);
  const int64_t oldLength = NoteLength(verse);
  // The 1 is the terminating zero, which oldLength already counts. Replacing "abc" (4 stored
  // bytes) by "hello" (6) gives 2, so later entries move by 2; an empty text over "abc" gives -3.
  const int64_t delta = int64_t(text.size()) + 1 - oldLength;
  // Entries are signed 32-bit, so this bound on the whole file keeps the int32_t casts below from
  // cutting off an offset.
  if (size + delta > std::numeric_limits<int32_t>::max()) {
    throw VblError::InvalidArgument(m_fileName.string() + ": the note set would grow beyond 2 GB");
  }
  offsets = m_offsets;
  for (size_t j = c + 1; j < offsets.size(); ++j) offsets[j] += delta;

  // The header, and whatever lies between it and the table, as they are.
  std::string image = m_noteFile.ReadAt(0, size_t(m_tableOffset));
  image.reserve(size_t(size + delta));
  for (const int64_t offset : offsets) AppendLE32(image, int32_t(offset - m_textStart));
  image += m_noteFile.ReadAt(uint64_t(m_textStart), size_t(m_offsets[c] - m_textStart));
  image += text;
  image.push_back('\0');
  if (c + 1 < m_offsets.size()) {
    const int64_t next = m_offsets[c + 1];
    image += m_noteFile.ReadAt(uint64_t(next), size_t(size - next));
  }
  return image;
}

void NoteStore::RefuseReadOnly() const {
  if (m_readOnly) {
    throw VblError::InvalidArgument(m_fileName.string() + ": the note set is open for reading only");
  }
}

void NoteStore::SaveNote(int verse, std::string_view text, FileSink& sink) {
  RefuseReadOnly();
  // Asked before BuildImage, whose image comes from the old file and would overwrite the copy that
  // arrived.
  if (ChangedOnDisk()) {
    if (verse < 0 || verse >= VerseCount()) {
      // MergeExternalChange looks up only verses of the set and would pass over an outside one
      // without an error.
      std::vector<int64_t> unused;
      BuildImage(verse, text, unused);  // throws as SaveNote does
    }
    MergeExternalChange({{verse, std::string(text)}}, kConflictCopyHeading, sink);
    return;
  }
  std::vector<int64_t> offsets;
  const std::string image = BuildImage(verse, text, offsets);
  m_noteFile.Replace(image, sink);
  m_offsets = std::move(offsets);
}

void NoteStore::SaveNotes(const std::map<int, std::string>& texts, FileSink& sink) {
  RefuseReadOnly();
  if (texts.empty()) return;
  if (ChangedOnDisk()) {
    MergeExternalChange(texts, kConflictCopyHeading, sink);
    return;
  }
  // A single note takes the short way, which copies the rest unread.
  if (texts.size() == 1) return SaveNote(texts.begin()->first, texts.begin()->second, sink);
  if (!m_ownSet) {
    throw VblError::InvalidArgument(m_fileName.string() + ": a commentary cannot be changed");
  }
  // The loop below depends on this check: it waits at one map entry until its verse comes up, so
  // an entry of -1 would never match and would hold back all after it. Map keys ascend like the
  // verses, so a single pass is enough.
  for (const auto& [verse, text] : texts) {
    if (verse < 0 || verse >= VerseCount()) {
      throw VblError::InvalidArgument(m_fileName.string() + ": verse " + std::to_string(verse) +
                                      " is outside the note set of " + std::to_string(VerseCount()) + " verses");
    }
  }
  std::string notes;
  std::vector<int64_t> offsets;
  offsets.reserve(m_offsets.size());
  auto next = texts.begin();
  for (int verse = 0; verse < VerseCount(); ++verse) {
    offsets.push_back(m_textStart + int64_t(notes.size()));
    if (next != texts.end() && next->first == verse) {
      notes += next->second;
      notes.push_back('\0');
      ++next;
    } else {
      notes += ReadNote(verse);
    }
  }
  std::string image = m_noteFile.ReadAt(0, size_t(m_tableOffset));
  if (int64_t(image.size() + 4 * offsets.size() + notes.size()) > std::numeric_limits<int32_t>::max()) {
    throw VblError::InvalidArgument(m_fileName.string() + ": the note set would grow beyond 2 GB");
  }
  for (const int64_t offset : offsets) AppendLE32(image, int32_t(offset - m_textStart));
  image += notes;
  m_noteFile.Replace(image, sink);
  m_offsets = std::move(offsets);
}

bool NoteStore::ChangedOnDisk() const {
  return m_ownSet && !m_readOnly && m_noteFile.IsOpen() && !m_noteFile.IsAtPath();
}

// m_noteFile still reads the set as this store last knew it, which gives the base, while opening
// m_fileName gives the file now under that name. A verse missing from `unsaved` has its base as
// this side's text, so MergedNote returns the other file's.
ExternalChangeReport NoteStore::MergeExternalChange(const std::map<int, std::string>& unsaved,
                                                    std::string_view conflictHeading, FileSink& sink) {
  RefuseReadOnly();
  if (!m_ownSet) throw VblError::InvalidArgument(m_fileName.string() + ": a commentary cannot be changed");
  const std::string file = m_fileName.string();
  std::string image;
  std::vector<int64_t> offsets;
  int64_t tableOffset = 0, textStart = 0;
  ExternalChangeReport report;
  {
    // Read whole and closed again before the merged file replaces it.
    const NoteStore theirs = OpenNoteSetForReading(m_fileName);
    if (theirs.VerseCount() != VerseCount() || theirs.Encoding() != m_encoding) {
      throw VblError::Corruption(file, "the copy that arrived holds " + std::to_string(theirs.VerseCount()) +
                                           " verses in another form than this set of " +
                                           std::to_string(VerseCount()) + "; it is left as it is");
    }
    tableOffset = theirs.m_tableOffset;
    textStart = theirs.m_textStart;
    std::string notes;
    offsets.reserve(m_offsets.size());
    for (int verse = 0; verse < VerseCount(); ++verse) {
      // Compared without the terminating zero, as `unsaved` holds its texts; one zero is added
      // back after the merge.
      const std::string base = NoteText(verse);
      const auto own = unsaved.find(verse);
      offsets.push_back(textStart + int64_t(notes.size()));
      notes += MergedNote(base, own == unsaved.end() ? base : own->second, theirs.NoteText(verse), conflictHeading,
                          report);
      notes.push_back('\0');
    }
    // Header and offsets follow the arrived file, whose table may start elsewhere. The verse
    // counts are equal, so the new table exactly fills the space between tableOffset and
    // textStart.
    image = theirs.m_noteFile.ReadAt(0, size_t(tableOffset));
    if (int64_t(image.size() + 4 * offsets.size() + notes.size()) > std::numeric_limits<int32_t>::max()) {
      throw VblError::InvalidArgument(file + ": the note set would grow beyond 2 GB");
    }
    for (const int64_t offset : offsets) AppendLE32(image, int32_t(offset - textStart));
    image += notes;
  }
  // Create rather than Replace, since m_noteFile is the file that lost the name. The result goes
  // to a local first, so a throw leaves the store with its old file and offsets, still usable as
  // the base.
  LockedFile merged = LockedFile::Create(m_fileName, image, sink);
  m_noteFile = std::move(merged);
  m_tableOffset = tableOffset;
  m_textStart = textStart;
  m_offsets = std::move(offsets);
  return report;
}

// Taking the same copy in twice adds nothing: the first result holds the copy's text whole, and
// JoinedNote then returns it unchanged.
ExternalChangeReport NoteStore::TakeInConflictCopy(const std::filesystem::path& copy,
                                                   const std::map<int, std::string>& unsaved,
                                                   std::string_view conflictHeading, FileSink& sink) {
  RefuseReadOnly();
  if (!m_ownSet) throw VblError::InvalidArgument(m_fileName.string() + ": a commentary cannot be changed");
  ExternalChangeReport report;
  std::map<int, std::string> texts = unsaved;
  {
    const NoteStore theirs = OpenNoteSetForReading(copy);
    if (theirs.VerseCount() != VerseCount() || theirs.Encoding() != m_encoding) {
      throw VblError::Corruption(copy.string(), "this conflict copy holds " + std::to_string(theirs.VerseCount()) +
                                                    " verses in another form than the set of " +
                                                    std::to_string(VerseCount()) + "; it is left as it is");
    }
    for (int verse = 0; verse < VerseCount(); ++verse) {
      const auto own = unsaved.find(verse);
      const std::string ours = own == unsaved.end() ? NoteText(verse) : own->second;
      std::string joined = JoinedNote(ours, theirs.NoteText(verse), conflictHeading, report);
      // Only notes that the copy changes, and those with unsaved text, go into `texts`; SaveNotes
      // carries the rest over. If the map stays empty, it writes nothing.
      if (joined != ours || own != unsaved.end()) texts[verse] = std::move(joined);
    }
  }
  // Saved before the copy is removed, so a throw here leaves the copy in place.
  SaveNotes(texts, sink);
  std::error_code ec;
  std::filesystem::remove(copy, ec);
  return report;
}

void NoteStore::SaveNoteAs(const std::filesystem::path& path, int verse, std::string_view text,
                           FileSink& sink) {
  std::error_code ec;
  // Compares the files, not the spellings, so another path to the same file is an ordinary save.
  // For a path that does not exist the result is false and the set is written as a new file.
  if (std::filesystem::equivalent(path, m_fileName, ec)) {
    SaveNote(verse, text, sink);
    m_fileName = path;
    return;
  }
  std::vector<int64_t> offsets;
  const std::string image = BuildImage(verse, text, offsets);
  // m_tableOffset and m_textStart stay valid for the new file, because BuildImage keeps the
  // header's length and the number of entries.
  LockedFile saved = LockedFile::Create(path, image, sink);
  m_noteFile = std::move(saved);
  m_fileName = path;
  m_offsets = std::move(offsets);
  m_readOnly = false;  // the new file is ours to write
}

void NoteStore::ConvertToUtf8(const CodePage& codePage, FileSink& sink) {
  RefuseReadOnly();
  if (!m_ownSet) {
    throw VblError::InvalidArgument(m_fileName.string() + ": a commentary cannot be changed");
  }
  if (m_encoding == TextEncoding::kUtf8) return;
  std::string header = m_noteFile.ReadAt(0, size_t(m_tableOffset));
  // The mark overwrites as many bytes as it is long, so the header keeps its length and
  // m_tableOffset and m_textStart stay right.
  header.replace(kEncodingMarkOffset, kUtf8Mark.size(), kUtf8Mark);
  std::string notes;
  std::vector<int64_t> offsets;
  offsets.reserve(m_offsets.size());
  for (int verse = 0; verse < VerseCount(); ++verse) {
    // Starts are counted anew from the converted texts, since characters beyond ASCII take more
    // than one byte in UTF-8: a single byte that becomes two moves each later note by 1.
    offsets.push_back(m_textStart + int64_t(notes.size()));
    // Every stored byte converts, the zero and whatever follows it included,
    // so each note keeps its stored length's meaning (1 is still no note).
    notes += codePage.ToUtf8(ReadNote(verse));
  }
  if (int64_t(header.size() + 4 * offsets.size() + notes.size()) > std::numeric_limits<int32_t>::max()) {
    throw VblError::InvalidArgument(m_fileName.string() + ": the note set would grow beyond 2 GB");
  }
  std::string image = std::move(header);
  for (const int64_t offset : offsets) AppendLE32(image, int32_t(offset - m_textStart));
  image += notes;
  m_noteFile.Replace(image, sink);
  m_offsets = std::move(offsets);
  // Set last, so that after a failed Replace it still tells how the file's notes are stored.
  m_encoding = TextEncoding::kUtf8;
}

}  // namespace vbl
