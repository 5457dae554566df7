/*
 * Checks the file format and the life of a note store: creating, opening, saving, saving under
 * another name, locking, read-only use and conversion to UTF-8. A set is a 364-byte header, a
 * table with one 4-byte offset per verse, and the texts, each ended by a zero byte. The tests
 * compare the bytes on disk with what the store answers, so a save has to keep file and memory in
 * step. A store open for writing holds its file until it is destroyed or goes on with another
 * file, so many tests close one in an inner block before opening the set again.
 */
#include "core/notes/notestore.h"

#include <gtest/gtest.h>

#include <array>
#include <sys/wait.h>
#include <unistd.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/failingsink.h"
#include "support/libraryfixture.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// Runs the action and returns the kind of the VblError it throws, with its text in `message` if
// wanted. When nothing is thrown the test is marked failed first, so the value returned then
// cannot pass for a real kInvalidArgument.
ErrorKind KindOf(const auto& action, std::string* message = nullptr) {
  try {
    action();
  } catch (const VblError& e) {
    if (message) *message = e.what();
    return e.Kind();
  }
  ADD_FAILURE() << "no VblError";
  return ErrorKind::kInvalidArgument;
}

// Reads the offset table straight from the file's bytes, without the store. The header holds the
// table's start at 76 and the text's start at 80, and the table fills the space between: from 364
// to 376 there are three entries.
std::vector<int32_t> Entries(const std::string& file) {
  const int32_t table = ReadLE32(file, 76);
  const int32_t text = ReadLE32(file, 80);
  std::vector<int32_t> entries;
  for (int32_t at = table; at < text; at += 4) entries.push_back(ReadLE32(file, size_t(at)));
  return entries;
}

// Counts everything in the folder, so a temporary file left behind by a save shows up as one too
// many.
size_t FilesIn(const test::TempDir& dir) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++count;
  return count;
}

TEST(NoteStore, NewSetImageByteForByte) {
  std::string expected(kModuleHeaderSize, '\0');
  // The first byte is the length of "comment". The literal is split because 'c' is a hex digit and
  // would otherwise be read as part of the escape.
  expected.replace(0, 8, "\x07" "comment");
  expected.replace(76, 4, std::string("\x6C\x01\0\0", 4));  // 364
  expected.replace(80, 4, std::string("\x78\x01\0\0", 4));  // 364 + 4 x 3
  // Each empty note takes one zero byte, so the offsets, counted from the start of the text, go up
  // by one.
  expected += std::string("\0\0\0\0\x01\0\0\0\x02\0\0\0", 12);
  expected += std::string(3, '\0');
  EXPECT_EQ(NoteStore::NewNoteSetImage(3), expected);
  // Each verse costs five bytes: four for its entry and one for its empty note.
  EXPECT_EQ(NoteStore::NewNoteSetImage(31102).size(), 364u + 5 * 31102);
  EXPECT_THROW(NoteStore::NewNoteSetImage(0), VblError);
}

TEST(NoteStore, NewSetHasNoNotes) {
  test::TempDir dir;
  NoteStore store = NoteStore::CreateNoteSet(dir / "My notes.nts", 5);
  EXPECT_TRUE(store.OwnSet());
  EXPECT_EQ(store.Caption(), "My notes");
  EXPECT_EQ(store.VerseCount(), 5);
  for (int verse = 0; verse < 5; ++verse) {
    // The length counts the closing zero byte, so a verse without a note has length 1, not 0.
    EXPECT_EQ(store.NoteLength(verse), 1);
    EXPECT_EQ(store.ReadNote(verse), std::string(1, '\0'));
  }
  EXPECT_TRUE(store.VersesWithNotes().empty());
  EXPECT_EQ(Entries(ReadWholeFile(dir / "My notes.nts")), (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST(NoteStore, PreviousAndNextNoteSkipTheVersesWithout) {
  test::TempDir dir;
  NoteStore store = NoteStore::CreateNoteSet(dir / "set.nts", 8);
  store.SaveNote(2, "two");
  store.SaveNote(5, "five");
  // verse, previous, next; verses outside the set count from its ends.
  const std::array<std::array<int, 3>, 8> cases = {{{-3, -1, 2}, {0, -1, 2}, {2, -1, 5}, {3, 2, 5},
                                                    {5, 2, -1}, {7, 5, -1}, {9, 5, -1}, {8, 5, -1}}};
  // The given verse itself is never the answer: verse 2 has a note, yet nothing comes before it
  // and the next is 5.
  for (const auto& [verse, previous, next] : cases) {
    EXPECT_EQ(store.PreviousNoteBefore(verse), previous) << verse;
    EXPECT_EQ(store.NextNoteAfter(verse), next) << verse;
  }
}

TEST(NoteStore, SavesMoveLaterEntriesByTheChangeOfLength) {
  test::TempDir dir;
  const auto path = dir / "set.nts";
  NoteStore store = NoteStore::CreateNoteSet(path, 5);
  struct Step {
    int verse;
    std::string text;
    std::vector<int32_t> entries;  // after the save
  };
  // "Hello" takes 6 bytes in place of 1, so the entries after verse 2 go up by 5, from 3 and 4 to
  // 8 and 9. The entry of verse 2 itself stays, since its text still starts at the same place.
  // Each step builds on the file left by the one before.
  const Step steps[] = {
      {2, "Hello", {0, 1, 2, 8, 9}},
      {0, "A\r\nB", {0, 5, 6, 12, 13}},
      {4, "last", {0, 5, 6, 12, 13}},  // the last verse moves nothing
      {2, "Hi", {0, 5, 6, 9, 10}},     // shorter: later entries move back
      {2, "", {0, 5, 6, 7, 8}},        // empty text removes the note
  };
  for (const Step& step : steps) {
    const int64_t before = int64_t(ReadWholeFile(path).size());
    // Has to be read before the save, which replaces the length.
    const int64_t oldLength = store.NoteLength(step.verse);
    store.SaveNote(step.verse, step.text);
    const std::string file = ReadWholeFile(path);
    // The file grows by the new text with its zero byte less the old note, whose length already
    // includes one.
    EXPECT_EQ(int64_t(file.size()) - before, int64_t(step.text.size()) + 1 - oldLength)
        << step.verse << " " << step.text;
    EXPECT_EQ(Entries(file), step.entries) << step.verse << " " << step.text;
    EXPECT_EQ(store.NoteText(step.verse), step.text);
  }
  const std::string file = ReadWholeFile(path);
  EXPECT_EQ(file.substr(file.size() - 5), std::string("last\0", 5));
  EXPECT_EQ(store.VersesWithNotes(), (std::vector<int>{0, 4}));
  EXPECT_FALSE(store.HasNote(2));

  store = NoteStore::CreateNoteSet(dir / "other.nts", 1);  // releases set.nts
  // Opened afresh, so these answers come from the file and not from what the first store had in
  // memory.
  NoteStore reopened = NoteStore::OpenNoteSet(path);
  EXPECT_EQ(reopened.NoteText(0), "A\r\nB");
  EXPECT_EQ(reopened.ReadNote(4), std::string("last\0", 5));
  EXPECT_EQ(reopened.VersesWithNotes(), (std::vector<int>{0, 4}));
  EXPECT_EQ(file.substr(0, kModuleHeaderSize), NoteStore::NewNoteSetImage(5).substr(0, 364));
}

TEST(NoteStore, SavesWriteTheHeaderBackAsItWasRead) {
  // A set made elsewhere may fill the bytes a new set leaves zero.
  std::string image = NoteStore::NewNoteSetImage(3);
  // Fills all but the kind tag with its length byte and the two offsets at 76 and 80, which have
  // to stay valid for the set to open.
  for (size_t i = 8; i < 76; ++i) image[i] = char(0xE0 + i % 16);
  for (size_t i = 84; i < kModuleHeaderSize; ++i) image[i] = char(i);
  test::TempDir dir;
  const auto path = dir.Write("old.nts", image);
  NoteStore store = NoteStore::OpenNoteSet(path);
  store.SaveNote(1, "kept header");
  // Writing to another file has to carry the same header bytes along, not those of a new set.
  store.SaveNoteAs(dir / "new.nts", 2, "here too");
  EXPECT_EQ(ReadWholeFile(path).substr(0, kModuleHeaderSize), image.substr(0, kModuleHeaderSize));
  EXPECT_EQ(ReadWholeFile(dir / "new.nts").substr(0, kModuleHeaderSize),
            image.substr(0, kModuleHeaderSize));
  EXPECT_EQ(store.NoteText(1), "kept header");
}

TEST(NoteStore, SaveAsLeavesTheOldFileAndGoesOnWithTheNewOne) {
  test::TempDir dir;
  NoteStore store = NoteStore::CreateNoteSet(dir / "old.nts", 3);
  store.SaveNote(1, "first");
  const std::string old = ReadWholeFile(dir / "old.nts");
  // Writes the whole set with the changed note to the new file; the store then belongs to that
  // file.
  store.SaveNoteAs(dir / "new.nts", 1, "second");
  EXPECT_EQ(store.Caption(), "new");
  EXPECT_EQ(ReadWholeFile(dir / "old.nts"), old);
  // A later plain save must go to the new file, so the old one is compared once more.
  store.SaveNote(2, "third");
  EXPECT_EQ(ReadWholeFile(dir / "old.nts"), old);
  // The old set is free again, the new one is held.
  NoteStore oldAgain = NoteStore::OpenNoteSet(dir / "old.nts");
  EXPECT_EQ(oldAgain.NoteText(1), "first");
  EXPECT_EQ(KindOf([&] { NoteStore::OpenNoteSet(dir / "new.nts"); }), ErrorKind::kIo);
  EXPECT_EQ(store.NoteText(1), "second");
  EXPECT_EQ(store.NoteText(2), "third");
  // Save as under its own name is a plain save.
  store.SaveNoteAs(dir / "new.nts", 0, "zero");
  EXPECT_EQ(store.NoteText(0), "zero");
}

TEST(NoteStore, FailedSaveKeepsThePreviousFile) {
  // The failure comes before the first byte, inside the header, and inside the offset table, which
  // for 4 verses runs from 364 to 380.
  for (const size_t bytesBeforeFailure : {size_t(0), size_t(100), size_t(370)}) {
    test::TempDir dir;
    const auto path = dir / "set.nts";
    NoteStore store = NoteStore::CreateNoteSet(path, 4);
    store.SaveNote(1, "kept");
    const std::string before = ReadWholeFile(path);
    test::FailingSink sink(bytesBeforeFailure);
    std::string message;
    EXPECT_EQ(KindOf([&] { store.SaveNote(1, "a longer replacement note", sink); }, &message),
              ErrorKind::kIo);
    // The message has to name the set the user knows, whatever file was being written at the time.
    EXPECT_NE(message.find(path.string()), std::string::npos) << message;
    EXPECT_EQ(ReadWholeFile(path), before);
    // Only the set itself is left, with no half-written file beside it.
    EXPECT_EQ(FilesIn(dir), 1u);
    // The store's memory must not run ahead of the file: after a failed save it still gives the
    // old text.
    EXPECT_EQ(store.NoteText(1), "kept");
    store.SaveNote(2, "after");
    // The empty image of 384 bytes grows by "kept" and "after", 9 bytes in all, as their zero
    // bytes are already counted in it.
    EXPECT_EQ(NoteStore::NewNoteSetImage(4).size() + 4 + 5, ReadWholeFile(path).size());
  }
  test::TempDir dir;
  NoteStore store = NoteStore::CreateNoteSet(dir / "a.nts", 2);
  test::FailingSink sink(10);
  EXPECT_THROW(store.SaveNoteAs(dir / "b.nts", 0, "x", sink), VblError);
  EXPECT_FALSE(std::filesystem::exists(dir / "b.nts"));
  // The store stays with its old file when the new one could not be written.
  EXPECT_EQ(store.Caption(), "a");
}

TEST(NoteStore, SecondOpenOfAnOpenSetFails) {
  test::TempDir dir;
  const auto path = dir / "set.nts";
  {
    NoteStore first = NoteStore::CreateNoteSet(path, 2);
    first.SaveNote(0, "mine");
    std::string message;
    EXPECT_EQ(KindOf([&] { NoteStore::OpenNoteSet(path); }, &message), ErrorKind::kIo);
    EXPECT_EQ(message, path.string() + ": is open in another window or program");
    // Creating over an open set is refused too; otherwise it would empty the set under its owner.
    EXPECT_EQ(KindOf([&] { NoteStore::CreateNoteSet(path, 2); }), ErrorKind::kIo);
  }
  // The block has released the file, and the refused attempts have not touched its content.
  EXPECT_EQ(NoteStore::OpenNoteSet(path).NoteText(0), "mine");
}

TEST(NoteStore, ASetOpenedForReadingIsSharedAndNeverWritten) {
  test::TempDir dir;
  const auto path = dir / "set.nts";
  // The unnamed store lives only until the end of this statement, so the set is free again for the
  // readers.
  NoteStore::CreateNoteSet(path, 3).SaveNote(1, "read me");
  const std::string bytes = ReadWholeFile(path);
  NoteStore reader = NoteStore::OpenNoteSetForReading(path);
  NoteStore second = NoteStore::OpenNoteSetForReading(path);
  EXPECT_TRUE(reader.OwnSet());
  EXPECT_EQ(reader.Caption(), "set");
  EXPECT_EQ(second.NoteText(1), "read me");
  EXPECT_EQ(reader.VersesWithNotes(), (std::vector<int>{1}));
  // Readers share the file with each other but keep a writer out.
  EXPECT_EQ(KindOf([&] { NoteStore::OpenNoteSet(path); }), ErrorKind::kIo);
  EXPECT_TRUE(reader.ReadOnly());
  EXPECT_EQ(KindOf([&] { reader.SaveNote(0, "no"); }), ErrorKind::kInvalidArgument);
  // Saving under the set's own name would write the file that was opened only for reading, so it
  // is refused like a plain save.
  EXPECT_EQ(KindOf([&] { reader.SaveNoteAs(path, 0, "no"); }), ErrorKind::kInvalidArgument);
  EXPECT_EQ(ReadWholeFile(path), bytes);
  EXPECT_TRUE(reader.ReadOnly());
}

// A set open for writing (in the program) can still be viewed: the viewer
// reads it as it was saved last, and the writer goes on saving.
TEST(NoteStore, ASetOpenForWritingIsReadAsSavedLast) {
  test::TempDir dir;
  const auto path = dir / "set.nts";
  NoteStore writer = NoteStore::CreateNoteSet(path, 3);
  writer.SaveNote(1, "saved");
  const NoteStore viewer = NoteStore::OpenNoteSetForReading(path);
  writer.SaveNote(2, "saved after the viewer opened");
  // The viewer keeps what it read when it opened; only a store opened after the second save sees
  // note 2.
  EXPECT_EQ(viewer.NoteText(1), "saved");
  EXPECT_EQ(viewer.VersesWithNotes(), (std::vector<int>{1}));
  EXPECT_EQ(NoteStore::OpenNoteSetForReading(path).NoteText(2), "saved after the viewer opened");
}

// Save as is the way out of a set open for reading: the whole set goes to
// the new file, which the store then writes; the old file stays.
TEST(NoteStore, SaveAsFromASetOpenedForReadingGoesOnWritingTheNewFile) {
  test::TempDir dir;
  const auto path = dir / "set.nts";
  NoteStore::CreateNoteSet(path, 3).SaveNote(1, "read me");
  const std::string bytes = ReadWholeFile(path);
  {
    NoteStore store = NoteStore::OpenNoteSetForReading(path);
    // Takes the notes already in the set along with the new one, so note 1 is found in mine.nts
    // below.
    store.SaveNoteAs(dir / "mine.nts", 0, "my own");
    EXPECT_FALSE(store.ReadOnly());
    // Works without naming a file again, because the store now owns mine.nts and is no longer
    // read-only.
    store.SaveNote(2, "and more");
  }
  EXPECT_EQ(ReadWholeFile(path), bytes);
  const NoteStore mine = NoteStore::OpenNoteSetForReading(dir / "mine.nts");
  EXPECT_EQ(mine.NoteText(0), "my own");
  EXPECT_EQ(mine.NoteText(1), "read me");
  EXPECT_EQ(mine.NoteText(2), "and more");
}

// A set that cannot be written where it lies opens for reading, as another
// user sees it (a child process of user nobody, when run as root; as this
// user otherwise).
TEST(NoteStore, ASetInAReadOnlyPlaceOpensForReading) {
  test::TempDir dir;
  const auto folder = dir / "shared";
  std::filesystem::create_directory(folder);
  const auto path = folder / "set.nts";
  NoteStore::CreateNoteSet(path, 3).SaveNote(1, "read me");
  using std::filesystem::perms;
  // The other user needs execute permission here to pass through to the shared folder, though not
  // to list this one.
  std::filesystem::permissions(dir.Path(), perms::owner_all | perms::group_exec | perms::others_exec);
  std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
  // Gives 0 for success because the result also serves as the child's exit status.
  const auto opensReadOnly = [&] {
    NoteStore store = NoteStore::OpenNoteSet(path);
    return store.ReadOnly() && store.NoteText(1) == "read me" ? 0 : 1;
  };
  // A save needs both a writable file and a writable folder here, so lacking either one has to
  // lead to read-only.
  for (const bool folderWritable : {false, true}) {
    SCOPED_TRACE(folderWritable ? "file read-only" : "folder read-only");
    std::filesystem::permissions(folder, folderWritable ? perms::all : perms::owner_read | perms::owner_exec |
                                                                          perms::group_read | perms::group_exec |
                                                                          perms::others_read | perms::others_exec);
    // File permissions do not hold root back, so only an ordinary user can run the check in this
    // process. The file then loses its owner's write permission in the round with a writable
    // folder.
    if (::geteuid() != 0) {
      std::filesystem::permissions(path, folderWritable ? perms::owner_read | perms::group_read | perms::others_read
                                                        : perms::owner_read | perms::owner_write | perms::others_read);
      EXPECT_EQ(opensReadOnly(), 0);
      continue;
    }
    const pid_t child = ::fork();
    // The group is given up first, as it could not be changed any more once the user is. _exit
    // ends the child without running destructors, which would delete the parent's temporary
    // directory. Status 2 means the change of user failed, 1 that the set did not open as
    // expected.
    if (child == 0) ::_exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? opensReadOnly() : 2);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  // The folder is still writable from the last round, so giving the owner write permission on the
  // file is enough.
  std::filesystem::permissions(path, perms::owner_read | perms::owner_write);
  EXPECT_FALSE(NoteStore::OpenNoteSet(path).ReadOnly());  // writable again
}

TEST(NoteStore, CaptionIsTheNameWithoutDirectoryAndFirstExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"My notes.nts", "My notes"},
      {"dir/sub/Study.nts", "Study"},
      {".nts", ""},
      {"a.nts.b.nts", "a.b.nts"},
      {"no extension", "no extension"},
      {"notes.NTS", "notes"},
  };
  // The first ".nts" is taken out wherever it stands, in either case, so "a.nts.b.nts" becomes
  // "a.b.nts". A name without it stays whole.
  for (const auto& [file, caption] : cases) EXPECT_EQ(NoteStore::NoteSetCaption(file), caption) << file;
}

TEST(NoteStore, DamagedSetsAreCorruptionNamingTheFile) {
  const std::string good = NoteStore::NewNoteSetImage(3);
  // Each damage changes one 32-bit value in an otherwise good set, so only the check for that
  // value can refuse it.
  auto with = [&](size_t offset, int32_t value) {
    std::string bytes = good;
    WriteLE32(bytes, offset, value);
    return bytes;
  };
  // A good set of 3 verses has its table at 364, its text at 376 and 3 bytes of text. Text at 366
  // leaves a table of 2 bytes, less than one entry. A first entry of 2 stands above the second,
  // which is 1, and a third entry of 50 points far past the text.
  const std::pair<const char*, std::string> damages[] = {
      {"shorter than the header", good.substr(0, 300)},
      {"table inside the header", with(76, 100)},
      {"text before the table", with(80, 360)},
      {"text beyond the end", with(80, 5000)},
      {"table not whole entries", with(80, 366)},
      {"decreasing entries", with(364, 2)},
      {"entry beyond the end", with(364 + 8, 50)},
      {"negative entry", with(364, -1)},
  };
  for (const auto& [what, bytes] : damages) {
    test::TempDir dir;
    const auto path = dir.Write("bad.nts", bytes);
    std::string message;
    EXPECT_EQ(KindOf([&] { NoteStore::OpenNoteSet(path); }, &message), ErrorKind::kCorruption)
        << what;
    // The path has to open the message, followed by a colon, and not merely occur in it.
    EXPECT_EQ(message.rfind(path.string() + ": ", 0), 0u) << what << ": " << message;
  }
}

TEST(NoteStore, CommentaryIsReadOnly) {
  test::TempDir dir;
  const std::string bytes =
      test::CommentaryBytes({"Hen", "Henry's Commentary", {"In the beginning", "", "Light"}});
  const auto path = dir.Write("henry.dat", bytes);
  const ModuleHeader head = ParseModuleHeader(bytes);
  // The last argument comes back as LibIndex(), and the caption is the title in the header rather
  // than the file name.
  NoteStore store = NoteStore::OpenCommentary(path, head, 4);
  NoteStore second = NoteStore::OpenCommentary(path, head, 4);  // readers share
  EXPECT_FALSE(store.OwnSet());
  EXPECT_EQ(store.LibIndex(), 4);
  EXPECT_EQ(store.Caption(), "Henry's Commentary");
  EXPECT_EQ(store.NoteText(0), "In the beginning");
  EXPECT_EQ(store.ReadNote(2), std::string("Light\0", 6));
  // Verse 1 has an empty text and so does not count as having a note.
  EXPECT_EQ(store.VersesWithNotes(), (std::vector<int>{0, 2}));
  EXPECT_EQ(KindOf([&] { store.SaveNote(1, "mine"); }), ErrorKind::kInvalidArgument);
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST(NoteStore, VerseOutsideTheSetHasNoNoteAndCannotBeSaved) {
  test::TempDir dir;
  NoteStore store = NoteStore::CreateNoteSet(dir / "set.nts", 2);
  // Outside the set the length is 0, whereas a verse inside it without a note has 1 for its zero
  // byte. Reading is harmless there, but saving is refused.
  EXPECT_EQ(store.NoteLength(2), 0);
  EXPECT_EQ(store.ReadNote(-1), "");
  EXPECT_EQ(KindOf([&] { store.SaveNote(2, "x"); }), ErrorKind::kInvalidArgument);
}

TEST(NoteStore, ConvertingToUtf8KeepsEveryNote) {
  test::TempDir dir;
  const auto path = dir.Path() / "greek.nts";
  // Windows code page 1253 is Greek; the escaped bytes below are its 8-bit letters.
  const CodePage page(1253);
  {
    NoteStore store = NoteStore::CreateNoteSet(path, 6);
    store.SaveNote(0, "\xEB\xFC\xE3\xEF\xF2");          // λόγος
    store.SaveNote(3, "first line\r\n\xC8\xE5\xFC\xF2");  // Θεός
    store.SaveNote(5, "x");
    EXPECT_EQ(store.Encoding(), TextEncoding::kCodePage);
    // The Greek letters grow from one byte to two, so λόγος goes from 5 bytes to 10 and the
    // offsets of later notes have to be worked out anew.
    store.ConvertToUtf8(page);
    EXPECT_EQ(store.Encoding(), TextEncoding::kUtf8);
    EXPECT_EQ(store.NoteText(0), "λόγος");
    // Text saved after the conversion is taken as UTF-8 and goes in as it is.
    store.SaveNote(1, "אור");  // a character no 8-bit page of the set had
  }
  // The converting store is gone by now, so the encoding and the texts are read back from the file
  // alone.
  NoteStore reopened = NoteStore::OpenNoteSet(path);
  EXPECT_EQ(reopened.Encoding(), TextEncoding::kUtf8);
  EXPECT_EQ(reopened.VerseCount(), 6);
  EXPECT_EQ(reopened.VersesWithNotes(), (std::vector<int>{0, 1, 3, 5}));
  EXPECT_EQ(reopened.NoteText(0), "λόγος");
  EXPECT_EQ(reopened.NoteText(1), "אור");
  EXPECT_EQ(reopened.NoteText(3), "first line\r\nΘεός");
  EXPECT_EQ(reopened.NoteText(5), "x");
  EXPECT_EQ(FilesIn(dir), 1u);  // no temporary left behind
}

TEST(NoteStore, NewUtf8SetIsMarkedAndOtherwiseLikeAnyNewSet) {
  std::string expected = NoteStore::NewNoteSetImage(3);
  // The five bytes of the mark replace zeros in the header, so size, offsets and empty notes stay
  // the same.
  expected.replace(kEncodingMarkOffset, 5, "UTF-8");
  EXPECT_EQ(NoteStore::NewNoteSetImage(3, TextEncoding::kUtf8), expected);
}

}  // namespace
}  // namespace vbl
