/*
 * Reads BibleTime's two kinds of data: a bookmarks file in XML, and a personal commentary folder
 * holding an index, a data file and one file per note. The bookmarks come from a literal text,
 * while WritePersonalCommentary builds the folder, if asked with a broken index entry. Both
 * imports have to land on the verses of map 0, and input of the wrong kind must raise VblError.
 */
#include "core/exchange/bibletimeimport.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/exchange/kjvordinal.h"
#include "support/bundledreferences.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

using test::BundledReferences;

// A bookmarks file as BibleTime writes it.
constexpr std::string_view kBookmarks = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE DOC>
<SwordBookmarks syntaxVersion="1" >
 <Folder caption="Jesus" >
  <Bookmark modulename="WEB" key="John 1:1" moduledescription="World English Bible" description="The Word &amp; God" />
  <Folder caption="Son of God" color="#3366ff">
   <Bookmark modulename="KJV" key="John3:16-18" moduledescription="King James Version" description="" />
  </Folder>
  <Bookmark modulename="KJV" key="I John 4:8" description="" />
 </Folder>
 <Bookmark modulename="WEB" key="Revelation of John 1:1" moduledescription="World English Bible" description="" />
 <Bookmark modulename="KJV" key="Hezekiah 1:1" description="" />
</SwordBookmarks>
)";

// Gives the labels of the first mark on the verse. No mark and a mark without labels both yield an
// empty list, so the callers compare with labels that are not empty.
std::vector<std::string> LabelsAt(const MarkSet& marks, const VerseRef& ref) {
  for (const VerseMark& mark : marks.Marks()) {
    if (mark.verse == ref) return mark.labels;
  }
  return {};
}

TEST(BibleTimeImport, BookmarksBecomeMarksLabelledByTheirFolder) {
  const BundledReferences& r = BundledReferences::Get();
  const BibleTimeBookmarks read = ReadBibleTimeBookmarks(kBookmarks, r.Map0(), r.naming, "bookmarks.xml");
  const MarkSet& marks = read.marks.marks;
  // Hezekiah is no book. The other keys are all understood, including "John3:16-18" without its
  // space, "I John" and "Revelation of John".
  EXPECT_EQ(read.marks.unmappable, 1);
  // A range makes a single mark, on its first verse; with one for each verse of John 3:16-18 there
  // would be six.
  EXPECT_EQ(marks.Marks().size(), 4u);
  EXPECT_EQ(LabelsAt(marks, {43, 1, 1}), std::vector<std::string>{"Jesus"});
  // Only the innermost folder gives its label: "Jesus" around it is not added.
  EXPECT_EQ(LabelsAt(marks, {43, 3, 16}), std::vector<std::string>{"Son of God"});
  EXPECT_EQ(LabelsAt(marks, {62, 4, 8}), std::vector<std::string>{"Jesus"}) << "back out of the inner folder";
  EXPECT_EQ(LabelsAt(marks, {66, 1, 1}), std::vector<std::string>{std::string(kBibleTimeTopLabel)});
  EXPECT_EQ(marks.FindLabel("Son of God")->colour, "#3366ff");
  EXPECT_EQ(marks.FindLabel("Jesus")->colour, kImportedLabelColour);
  // Only the description that has text becomes a note, with its entity decoded.
  EXPECT_EQ(read.notes.notes, (std::vector<ExchangedNote>{{r.Verse(43, 1, 1), "The Word & God"}}));
}

TEST(BibleTimeImport, RefusesAFileThatIsNoBookmarksFile) {
  const BundledReferences& r = BundledReferences::Get();
  // Well-formed XML, but with another root element.
  EXPECT_THROW(ReadBibleTimeBookmarks("<html/>", r.Map0(), r.naming, "x.xml"), VblError);
}

// A personal commentary folder: index entries at the SWORD places of
// `notes`, each naming a file that holds the note.
void WritePersonalCommentary(const test::TempDir& dir, const VerseMap& kjv,
                             const std::vector<std::pair<int, std::string>>& notes, bool badEntry = false) {
  for (const bool nt : {false, true}) {
    std::string index, data;
    int file = 0;
    for (const auto& [verse, html] : notes) {
      if ((kjv.VerseRefAt(verse).book >= kFirstNewTestamentBook) != nt) continue;
      // An entry takes 6 bytes, a 4-byte offset into the data file and a 2-byte size. Genesis 1:1
      // has SWORD index 4, so its entry starts at byte 24.
      const size_t at = size_t(SwordTestamentIndex(kjv, verse)) * 6;
      // Grows the index with zeros, so verses without a note get entries of size 0. It never
      // shrinks, so the notes may come in any order.
      if (index.size() < at + 6) index.resize(at + 6, '\0');
      // The count starts again for each testament; the last digit keeps the names apart, 00000010
      // in the Old and 00000011 in the New.
      const std::string name = "000000" + std::to_string(++file) + (nt ? "1" : "0");
      // The offset is where the name is about to be appended: 0 for the first, 10 for the second,
      // after 8 characters and a line break. A bad entry points to byte 1048576, far past the end
      // of the data.
      WriteLE32(index, at, int32_t(badEntry ? 1 << 20 : data.size()));
      // The low byte of the size is enough for such short names; the high byte stays 0. The line
      // break is not counted.
      index[at + 4] = char(name.size());
      data += name + "\r\n";
      dir.Write(name, html);
    }
    dir.Write(nt ? "nt.vss" : "ot.vss", index);
    dir.Write(nt ? "nt" : "ot", data);
  }
}

TEST(BibleTimeImport, PersonalCommentaryNotesLandOnTheirVerses) {
  const BundledReferences& r = BundledReferences::Get();
  test::TempDir dir;
  // Besides the first and last verse of the Bible these are the two at the seam of the testaments,
  // where the index changes files. The markup covers paragraphs, a line break, bold text and an
  // entity.
  WritePersonalCommentary(dir, r.Map0(),
                          {{r.Verse(1, 1, 1), "<p>In the <b>beginning</b></p><p>second &amp; last</p>"},
                           {r.Verse(39, 4, 6), "Malachi's end<br/>next line"},
                           {r.Verse(40, 1, 1), "Matthew"},
                           {r.Verse(66, 22, 21), "Amen"}});
  const ReadNotes read = ReadBibleTimeCommentary(dir.Path(), r.Map0());
  EXPECT_EQ(read.unmappable, 0);
  EXPECT_EQ(read.notes, (std::vector<ExchangedNote>{{r.Verse(1, 1, 1), "In the beginning\nsecond & last"},
                                                    {r.Verse(39, 4, 6), "Malachi's end\nnext line"},
                                                    {r.Verse(40, 1, 1), "Matthew"},
                                                    {r.Verse(66, 22, 21), "Amen"}}));
}

TEST(BibleTimeImport, ACommentaryFolderThatIsNoneIsRefusedNamingIt) {
  const BundledReferences& r = BundledReferences::Get();
  test::TempDir empty;
  EXPECT_THROW(ReadBibleTimeCommentary(empty.Path(), r.Map0()), VblError);
  test::TempDir damaged;
  WritePersonalCommentary(damaged, r.Map0(), {{r.Verse(1, 1, 1), "x"}}, true);
  try {
    ReadBibleTimeCommentary(damaged.Path(), r.Map0());
    ADD_FAILURE();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kCorruption);
    // The message must name the index holding the bad entry, here the Old Testament's, as the note
    // is on Genesis 1:1.
    EXPECT_NE(std::string(e.what()).find("ot.vss"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vbl
