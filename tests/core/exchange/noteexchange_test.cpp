/*
 * Checks that notes leave a note set as CSV, Markdown or OSIS text and come back into another set
 * unchanged. ExportNotes turns a store into one string, ReadExportedNotes turns such a string into
 * notes keyed by verse number plus a count of references it could not place, and MergeNotes writes
 * those into a store and returns counts and an undo record. SetWith and NotesOf build a store and
 * read it back as a map, so whole sets are compared at once. Verse numbers, book names and the
 * code page come from the shared BundledReferences.
 */
#include "core/exchange/noteexchange.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/bundledreferences.h"
#include "support/failingsink.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

using test::BundledReferences;

// Notes as the editor stores them (CR LF), with what each format must carry
// through: separators, quotes, markup, headings, letters outside ASCII.
std::map<int, std::string> TrickyNotes() {
  const BundledReferences& r = BundledReferences::Get();
  // The second note has lines opening with #, \# and ##, so a Markdown export has to keep apart a
  // # that was typed and one that was typed with a backslash. The blank line in the third must not
  // end the note early.
  return {
      {r.Verse(1, 1, 1), "In the beginning, \"God\"."},
      {r.Verse(19, 23, 1), "# not a heading\r\n\\# nor this\r\n## nor this"},
      {r.Verse(43, 3, 16), "Line one\r\n\r\nline <three> & four"},
      {r.Verse(64, 1, 14), "ὁ λόγος — Logos"},
      {r.Verse(65, 1, 3), "Jude: one chapter"},
  };
}

// Creates a UTF-8 set and saves the notes before returning, so its file can be read from the
// directory straight away. An empty map gives a set without notes, ready to be merged into.
NoteStore SetWith(const test::TempDir& dir, const std::string& name, const std::map<int, std::string>& notes) {
  NoteStore store = NoteStore::CreateNoteSet(dir / name, BundledReferences::Get().Map0().VerseCount(),
                                             FileSink::System(), TextEncoding::kUtf8);
  store.SaveNotes(notes);
  return store;
}

// Goes by the store's own list of verses with notes, so comparing two results also shows a note
// too many or too few.
std::map<int, std::string> NotesOf(const NoteStore& store) {
  std::map<int, std::string> notes;
  for (const int verse : store.VersesWithNotes()) notes[verse] = store.NoteText(verse);
  return notes;
}

TEST(NoteExchange, EveryFormatCarriesEveryNoteThereAndBack) {
  const BundledReferences& r = BundledReferences::Get();
  for (const ExchangeFormat format : {ExchangeFormat::kCsv, ExchangeFormat::kMarkdown, ExchangeFormat::kOsis}) {
    SCOPED_TRACE(int(format));
    test::TempDir dir;
    const NoteStore source = SetWith(dir, "source.nts", TrickyNotes());
    // The title holds an ampersand, which XML does not allow bare, so the OSIS export has to
    // escape it to be readable again.
    const std::string exported = ExportNotes(source, format, r.Map0(), r.naming, r.codePage, "Study & prayer");
    const ReadNotes read = ReadExportedNotes(exported, format, r.Map0(), r.naming, "exported");
    EXPECT_EQ(read.unmappable, 0);
    NoteStore target = SetWith(dir, "target.nts", {});
    const NoteImportReport report = MergeNotes(target, read, r.codePage);
    EXPECT_EQ(report.counts, (MergeReport{5, 0, 0}));
    EXPECT_EQ(NotesOf(target), TrickyNotes());
  }
}

TEST(NoteExchange, CsvHasTheHeaderRowAndReferencesAsTyped) {
  const BundledReferences& r = BundledReferences::Get();
  test::TempDir dir;
  const NoteStore source = SetWith(dir, "s.nts", {{r.Verse(43, 3, 16), "For God, so"}});
  // The note is quoted because it contains a comma, while the reference has none and stays bare.
  // Rows end in CR LF.
  EXPECT_EQ(ExportNotes(source, ExchangeFormat::kCsv, r.Map0(), r.naming, r.codePage, "s"),
            "reference,text\r\nJohn 3:16,\"For God, so\"\r\n");
}

TEST(NoteExchange, ReferencesThatNameNoVerseAreCountedNotGuessed) {
  const BundledReferences& r = BundledReferences::Get();
  // Capitals in the header and plain LF line ends are accepted here, although the export writes
  // neither. Four rows name exactly one verse; "Jude 4" does because that book has one chapter,
  // giving 1:4. The other five only raise unmappable.
  const std::string csv =
      "Reference,Text\n"
      "John 3:16,kept\n"
      "jn 3:17,short names and case do not count\n"
      "Gen.1.2,an OSIS reference\n"
      "Jude 4,one chapter\n"
      "John 3:99,no such verse\n"
      "John 3,no verse\n"
      "Nobody 1:1,no such book\n"
      "John 3:16-18,a range\n"
      "3:16,no book\n";
  const ReadNotes read = ReadExportedNotes(csv, ExchangeFormat::kCsv, r.Map0(), r.naming, "n.csv");
  std::vector<int> verses;
  for (const ExchangedNote& note : read.notes) verses.push_back(note.verse);
  EXPECT_EQ(verses, (std::vector<int>{r.Verse(43, 3, 16), r.Verse(43, 3, 17), r.Verse(1, 1, 2), r.Verse(65, 1, 4)}));
  EXPECT_EQ(read.unmappable, 5);
}

TEST(NoteExchange, RefusesFilesNotOfTheirFormat) {
  const BundledReferences& r = BundledReferences::Get();
  // In order: a wrong header row, no header at all, a byte that cannot occur in UTF-8, and markup
  // without notes.
  const struct {
    ExchangeFormat format;
    const char* text;
  } cases[] = {
      {ExchangeFormat::kCsv, "verse,note\nJohn 3:16,x\n"},
      {ExchangeFormat::kCsv, ""},
      {ExchangeFormat::kCsv, "reference,text\nJohn 3:16,\xff\n"},
      {ExchangeFormat::kOsis, "<html><body>no notes</body></html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THROW(ReadExportedNotes(c.text, c.format, r.Map0(), r.naming, "f"), VblError);
  }
}

TEST(NoteExchange, ImportMergesNeverOverwritesAndUndoesInOneStep) {
  const BundledReferences& r = BundledReferences::Get();
  test::TempDir dir;
  const int gen1 = r.Verse(1, 1, 1), gen2 = r.Verse(1, 1, 2), john = r.Verse(43, 3, 16);
  NoteStore store = SetWith(dir, "mine.nts", {{gen1, "mine\r\nfirst"}, {gen2, "kept as is"}});
  const std::map<int, std::string> before = NotesOf(store);
  ReadNotes incoming;
  // Three of the five bring new text: "theirs", the first "new" and "also new". The other two
  // repeat what the set holds by then, gen2's equal note and the second "new".
  incoming.notes = {{gen1, "theirs"}, {gen2, "kept as is"}, {john, "new"}, {john, "new"}, {john, "also new"}};
  incoming.unmappable = 2;

  const NoteImportReport report = MergeNotes(store, incoming, r.codePage);
  EXPECT_EQ(report.counts, (MergeReport{3, 2, 2}));
  // The set's own text stays first and the incoming text follows after a blank line.
  EXPECT_EQ(store.NoteText(gen1), "mine\r\nfirst\r\n\r\ntheirs");
  EXPECT_EQ(store.NoteText(gen2), "kept as is");
  EXPECT_EQ(store.NoteText(john), "new\r\n\r\nalso new");
  EXPECT_EQ(report.undo.previous.size(), 2u) << "only the notes the import changed";

  // Opened afresh from disk, which shows that MergeNotes saved the set itself.
  const NoteStore reread = NoteStore::OpenNoteSetForReading(dir / "mine.nts");
  EXPECT_EQ(NotesOf(reread), NotesOf(store)) << "saved";
  UndoNoteImport(store, report.undo);
  // John 3:16 had no note before, so undoing has to take its note away again as well as restore
  // the old text of Genesis 1:1.
  EXPECT_EQ(NotesOf(store), before);
}

TEST(NoteExchange, AnImportThatCannotBeSavedLeavesTheSetAsItWas) {
  const BundledReferences& r = BundledReferences::Get();
  test::TempDir dir;
  NoteStore store = SetWith(dir, "mine.nts", {{r.Verse(1, 1, 1), "mine"}, {r.Verse(1, 1, 3), "too"}});
  const std::string file = ReadWholeFile(dir / "mine.nts");
  ReadNotes incoming;
  incoming.notes = {{r.Verse(1, 1, 1), "theirs"}, {r.Verse(1, 1, 2), "new"}};
  test::FailingSink full(0);
  EXPECT_THROW(MergeNotes(store, incoming, r.codePage, full), VblError);
  EXPECT_EQ(ReadWholeFile(dir / "mine.nts"), file);
  // The store in memory must drop the merged text too, or it would differ from its file and a
  // later save would write the failed import.
  EXPECT_EQ(store.NoteText(r.Verse(1, 1, 1)), "mine");
}

TEST(NoteExchange, AnEightBitSetTakesWhatItsCodePageHolds) {
  const BundledReferences& r = BundledReferences::Get();
  test::TempDir dir;
  // Created without naming an encoding, the set is an eight-bit one, so é is stored as the single
  // byte E9.
  NoteStore store = NoteStore::CreateNoteSet(dir / "old.nts", r.Map0().VerseCount());
  ReadNotes incoming;
  incoming.notes = {{r.Verse(1, 1, 1), "café\nsecond line"}};
  MergeNotes(store, incoming, r.codePage);
  EXPECT_EQ(store.NoteText(r.Verse(1, 1, 1)), "caf\xe9\r\nsecond line");
  // Exporting reverses both changes made on import: E9 becomes UTF-8 again and the CR LF inside
  // the note becomes LF, while the rows still end in CR LF.
  EXPECT_EQ(ExportNotes(store, ExchangeFormat::kCsv, r.Map0(), r.naming, r.codePage, "old"),
            "reference,text\r\nGenesis 1:1,\"café\nsecond line\"\r\n");
}

}  // namespace
}  // namespace vbl
