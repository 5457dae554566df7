#include "core/notes/notesetsync.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/notes/notestore.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

constexpr int kVerses = 20;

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
  const auto other = dir / ".other.nts";
  {
    NoteStore copy = NoteStore::CreateNoteSet(other, verseCount);
    std::map<int, std::string> notes;
    if (verseCount == kVerses) {
      const NoteStore current = NoteStore::OpenNoteSetForReading(set);
      for (const int verse : current.VersesWithNotes()) notes[verse] = current.NoteText(verse);
    }
    for (const auto& [verse, text] : changes) notes[verse] = text;
    copy.SaveNotes(notes);
  }
  ASSERT_EQ(std::rename(other.c_str(), set.c_str()), 0);
}

TEST(NoteSetSync, AnOpenSetTakesInAnotherMachinesCopyAndKeepsItsOwnChanges) {
  test::TempDir dir;
  const auto path = dir / "study.nts";
  NoteStore store = NoteStore::CreateNoteSet(path, kVerses);
  store.SaveNotes({{1, "one"}, {2, "two"}, {3, "three"}});
  EXPECT_FALSE(store.ChangedOnDisk());

  ArriveFromElsewhere(dir, path, {{2, "two, edited there"}, {3, "three, edited there"}, {9, "new there"}});
  EXPECT_TRUE(store.ChangedOnDisk());
  const ExternalChangeReport report = store.MergeExternalChange({{3, "three, edited here"}, {4, "new here"}});
  EXPECT_EQ(report, (ExternalChangeReport{2, 1, 1}));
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
  EXPECT_THROW(NoteStore::OpenNoteSet(path), VblError) << "the merged file is the store's, locked";
}

TEST(NoteSetSync, SavingANoteAfterAnotherMachinesCopyArrivedLosesNeitherSide) {
  test::TempDir dir;
  const auto path = dir / "study.nts";
  NoteStore store = NoteStore::CreateNoteSet(path, kVerses);
  store.SaveNote(1, "one");
  ArriveFromElsewhere(dir, path, {{5, "five from elsewhere"}});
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
  const std::string arrived = ReadWholeFile(path);
  EXPECT_THROW(store.MergeExternalChange({}), VblError);
  EXPECT_EQ(ReadWholeFile(path), arrived);
  EXPECT_EQ(store.NoteText(1), "one");
}

}  // namespace
}  // namespace vbl
