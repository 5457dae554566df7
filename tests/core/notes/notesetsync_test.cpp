/*
 * Checks how a note set takes in changes made to its file elsewhere, without losing text from
 * either side. MergedNote decides each note from three texts (the last common one, ours and
 * theirs), while JoinedNote has no common text and compares only two. NoteStore applies these
 * rules to whole files: MergeExternalChange and SaveNote deal with a set file that was replaced,
 * TakeInConflictCopy with a second file lying beside it. ExternalChangeReport counts the notes
 * taken from there, kept from here and holding both, in that order.
 */
#include "core/notes/notesetsync.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/syncconflicts.h"
#include "core/notes/notestore.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

// Both sides need the same verse count to be merged; the tests for a refused copy use kVerses + 5.
constexpr int kVerses = 20;

// A change on one side only wins over the unchanged text. Different changes on both sides keep
// both texts, ours first, under the heading. If one side emptied the note and the other changed
// it, the changed text stays without a heading, yet it still counts as a conflict.
TEST(NoteSetSync, EachNoteKeepsWhatEitherSideChanged) {
  const std::string heading(kConflictCopyHeading);
  const struct {
    const char* base;
    const char* ours;
    const char* theirs;
    std::string merged;
    ExternalChangeReport report;
  } cases[] = {
      {"same", "same", "same", "same", {}},
      {"old", "old", "new there", "new there", {1, 0, 0}},
      {"old", "new here", "old", "new here", {0, 1, 0}},
      {"old", "alike", "alike", "alike", {}},
      {"old", "new here", "new there", "new here\r\n\r\n" + heading + "\r\nnew there", {0, 0, 1}},
      {"", "mine", "theirs", "mine\r\n\r\n" + heading + "\r\ntheirs", {0, 0, 1}},
      {"old", "changed here", "", "changed here", {0, 0, 1}},
      {"old", "", "changed there", "changed there", {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.base) + " / " + c.ours + " / " + c.theirs);
    ExternalChangeReport report;
    EXPECT_EQ(MergedNote(c.base, c.ours, c.theirs, kConflictCopyHeading, report), c.merged);
    EXPECT_EQ(report, c.report);
  }
}

// Another machine's copy arriving as a sync program brings it: a whole new
// file written beside the set and renamed over it.
void ArriveFromElsewhere(const test::TempDir& dir, const std::filesystem::path& set,
                         const std::map<int, std::string>& changes, int verseCount = kVerses) {
  // Lies in the set's own folder, so the rename stays within one file system and replaces the set
  // in one step.
  const auto other = dir / ".other.nts";
  {
    // The inner block closes the copy before it is renamed, so no store still holds the file when
    // it arrives.
    NoteStore copy = NoteStore::CreateNoteSet(other, verseCount);
    std::map<int, std::string> notes;
    // The set's present notes are carried over only for an equal verse count; a copy of another
    // shape holds just `changes`.
    if (verseCount == kVerses) {
      // Opened for reading because the test's own store has the set open for writing at this
      // moment.
      const NoteStore current = NoteStore::OpenNoteSetForReading(set);
      for (const int verse : current.VersesWithNotes()) notes[verse] = current.NoteText(verse);
    }
    for (const auto& [verse, text] : changes) notes[verse] = text;
    copy.SaveNotes(notes);
  }
  // Afterwards the path names a different file from the one the open store was working with.
  ASSERT_EQ(std::rename(other.c_str(), set.c_str()), 0);
}

TEST(NoteSetSync, AnOpenSetTakesInAnotherMachinesCopyAndKeepsItsOwnChanges) {
  test::TempDir dir;
  const auto path = dir / "study.nts";
  NoteStore store = NoteStore::CreateNoteSet(path, kVerses);
  // These saved texts are the common base against which both sides' later edits are judged.
  store.SaveNotes({{1, "one"}, {2, "two"}, {3, "three"}});
  EXPECT_FALSE(store.ChangedOnDisk());

  ArriveFromElsewhere(dir, path, {{2, "two, edited there"}, {3, "three, edited there"}, {9, "new there"}});
  EXPECT_TRUE(store.ChangedOnDisk());
  // The argument holds edits not saved yet. Notes 2 and 9 are taken from the file, 4 is kept from
  // here and 3 was edited on both sides, which makes {2, 1, 1}. Note 1 is unchanged and counted
  // nowhere.
  const ExternalChangeReport report = store.MergeExternalChange({{3, "three, edited here"}, {4, "new here"}});
  EXPECT_EQ(report, (ExternalChangeReport{2, 1, 1}));
  // The merge has written the file and knows it as its own, so it must not be seen as a foreign
  // change again.
  EXPECT_FALSE(store.ChangedOnDisk());

  const std::map<int, std::string> expected = {
      {1, "one"},
      {2, "two, edited there"},
      {3, "three, edited here\r\n\r\n" + std::string(kConflictCopyHeading) + "\r\nthree, edited there"},
      {4, "new here"},
      {9, "new there"},
  };
  for (const NoteStore* s : {&store}) {
    for (const auto& [verse, text] : expected) EXPECT_EQ(s->NoteText(verse), text) << verse;
  }
  const NoteStore reread = NoteStore::OpenNoteSetForReading(path);
  for (const auto& [verse, text] : expected) EXPECT_EQ(reread.NoteText(verse), text) << verse;
  // The lock has to move to the merged file, or a second writer could open the set while this
  // store still saves to it.
  EXPECT_THROW(NoteStore::OpenNoteSet(path), VblError) << "the merged file is the store's, locked";
}

TEST(NoteSetSync, SavingANoteAfterAnotherMachinesCopyArrivedLosesNeitherSide) {
  test::TempDir dir;
  const auto path = dir / "study.nts";
  NoteStore store = NoteStore::CreateNoteSet(path, kVerses);
  store.SaveNote(1, "one");
  ArriveFromElsewhere(dir, path, {{5, "five from elsewhere"}});
  // No merge is asked for here: SaveNote has to notice the replaced file itself. Writing out only
  // what the store had loaded would lose note 5.
  store.SaveNote(1, "one, edited here");
  const NoteStore reread = NoteStore::OpenNoteSetForReading(path);
  EXPECT_EQ(reread.NoteText(1), "one, edited here");
  EXPECT_EQ(reread.NoteText(5), "five from elsewhere");
}

TEST(NoteSetSync, ACopyOfAnotherShapeIsRefusedAndNothingIsWritten) {
  test::TempDir dir;
  const auto path = dir / "study.nts";
  NoteStore store = NoteStore::CreateNoteSet(path, kVerses);
  store.SaveNote(1, "one");
  ArriveFromElsewhere(dir, path, {{1, "theirs"}}, kVerses + 5);
  // Read after the arrival, since the refusal must leave the foreign file as it came and not put
  // the store's own content back.
  const std::string arrived = ReadWholeFile(path);
  EXPECT_THROW(store.MergeExternalChange({}), VblError);
  EXPECT_EQ(ReadWholeFile(path), arrived);
  // The store goes on with its own notes after the refusal.
  EXPECT_EQ(store.NoteText(1), "one");
}

// Without a base, a text that begins with the whole of the other is taken as its continuation and
// wins alone. It counts as kept when it is ours and as taken when it is theirs. Texts that merely
// differ are both kept under the heading.
TEST(NoteSetSync, AConflictCopyIsJoinedWithoutABaseKeepingEitherSidesText) {
  const std::string heading(kConflictCopyHeading);
  const struct {
    const char* ours;
    const char* theirs;
    std::string joined;
    ExternalChangeReport report;
  } cases[] = {
      {"same", "same", "same", {}},
      {"", "only there", "only there", {1, 0, 0}},
      {"only here", "", "only here", {0, 1, 0}},
      {"grown here, more", "grown here", "grown here, more", {0, 1, 0}},
      {"grown", "grown there, more", "grown there, more", {1, 0, 0}},
      {"mine", "theirs", "mine\r\n\r\n" + heading + "\r\ntheirs", {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ours) + " / " + c.theirs);
    ExternalChangeReport report;
    EXPECT_EQ(JoinedNote(c.ours, c.theirs, kConflictCopyHeading, report), c.joined);
    EXPECT_EQ(report, c.report);
  }
}

// The mark stands between stem and extension, both of which must match the file. It needs eight
// digits, six digits and a non-empty last part without a slash; "2027012" has only seven digits.
TEST(NoteSetSync, ConflictCopiesAreKnownByTheSyncProgramsName) {
  const struct {
    const char* copy;
    const char* file;
    bool is;
  } cases[] = {
      {"study.sync-conflict-20270102-185100-ABCDEFG.nts", "study.nts", true},
      {"my notes.sync-conflict-20270102-185100-7A2Z.nts", "my notes.nts", true},
      {"marks.sync-conflict-20270102-185100-ABCDEFG.txt", "marks.txt", true},
      {"README.sync-conflict-20270102-185100-ABCDEFG", "README", true},
      {"study.sync-conflict-20270102-185100-ABCDEFG.nts", "study2.nts", false},
      {"study.sync-conflict-20270102-185100-ABCDEFG.txt", "study.nts", false},
      {"study.sync-conflict-2027012-185100-ABCDEFG.nts", "study.nts", false},
      {"study.sync-conflict-20270102-185100-.nts", "study.nts", false},
      {"study.sync-conflict-20270102-185100-AB/C.nts", "study.nts", false},
      {"study.nts", "study.nts", false},
      {"other.sync-conflict-20270102-185100-ABCDEFG.nts", "study.nts", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSyncConflictCopyOf(c.copy, c.file), c.is) << c.copy << " of " << c.file;
}

TEST(NoteSetSync, AnOpenSetTakesInItsConflictCopyAndRemovesItOnlyOnceSaved) {
  test::TempDir dir;
  const auto path = dir / "study.nts";
  NoteStore store = NoteStore::CreateNoteSet(path, kVerses);
  store.SaveNotes({{1, "one"}, {2, "two here"}, {3, "three"}});
  const auto copy = dir / "study.sync-conflict-20270102-185100-ABCDEFG.nts";
  {
    // The block closes this store, so nobody holds the copy when it is taken in.
    NoteStore theirs = NoteStore::CreateNoteSet(copy, kVerses);
    theirs.SaveNotes({{1, "one"}, {2, "two there"}, {7, "seven there"}});
  }
  // Has the form of a conflict copy but the stem of another set, so it must not be offered for
  // this one.
  dir.Write("other.sync-conflict-20270102-185100-ABCDEFG.nts", "not ours");
  ASSERT_EQ(SyncConflictCopiesOf(path), std::vector<std::filesystem::path>{copy});

  // The second argument carries text typed but not saved, which is merged as part of our side.
  const ExternalChangeReport report = store.TakeInConflictCopy(copy, {{4, "four, typed here"}});
  EXPECT_EQ(report, (ExternalChangeReport{1, 2, 1})) << "taken 7, kept 3 and 4, both of 2";
  // The copy may go only because its text is now in the saved set, as the reread below shows.
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_TRUE(SyncConflictCopiesOf(path).empty());
  const std::map<int, std::string> expected = {
      {1, "one"},
      {2, "two here\r\n\r\n" + std::string(kConflictCopyHeading) + "\r\ntwo there"},
      {3, "three"},
      {4, "four, typed here"},
      {7, "seven there"},
  };
  const NoteStore reread = NoteStore::OpenNoteSetForReading(path);
  for (const auto& [verse, text] : expected) {
    EXPECT_EQ(store.NoteText(verse), text) << verse;
    EXPECT_EQ(reread.NoteText(verse), text) << verse;
  }
}

TEST(NoteSetSync, AConflictCopyThatIsNoSetOfThisShapeStaysAndNothingIsWritten) {
  test::TempDir dir;
  const auto path = dir / "study.nts";
  NoteStore store = NoteStore::CreateNoteSet(path, kVerses);
  store.SaveNote(1, "one");
  const std::string before = ReadWholeFile(path);
  // Two ways to be unfit: this one cannot be read as a set at all, the next is sound but has 25
  // verses.
  const auto damaged = dir.Write("study.sync-conflict-20270102-185100-ABCDEFG.nts", "half a file");
  const auto longer = dir / "study.sync-conflict-20270102-185200-ABCDEFG.nts";
  { NoteStore::CreateNoteSet(longer, kVerses + 5).SaveNote(1, "theirs"); }
  for (const auto& copy : {damaged, longer}) {
    EXPECT_THROW(store.TakeInConflictCopy(copy, {}), VblError) << copy;
    // A copy that was not taken in may be the only place its text exists, so it has to stay.
    EXPECT_TRUE(std::filesystem::exists(copy));
  }
  EXPECT_EQ(ReadWholeFile(path), before);
}

}  // namespace
}  // namespace vbl
