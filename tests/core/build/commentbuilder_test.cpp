/*
 * Builds a commentary from tab-separated lines and reads it back through NoteStore, so the stored
 * layout is checked by the code that will open it. The header's section starts are also compared
 * with computed offsets. Unlike a Bible source, a commentary may skip verses, and those come back
 * as empty notes. Bad sources are matched by file name and full message.
 */
#include "core/build/commentbuilder.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/modules/moduleheader.h"
#include "core/notes/notestore.h"
#include "support/fixturewriter.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

const VerseMap& SmallMap() {
  // Five verses, numbered 0 to 4: three in chapter 1 and two in chapter 2.
  static const VerseMap map = VerseMap::FromBytes(test::MapBytes({{3, 2}}), "verses0.map");
  return map;
}

BuiltModule Build(const std::string& source) {
  static const CodePage page(1252);
  TextEncoder encoder(page);
  return BuildComment(SourceLines(source, "comment.tsv"), SmallMap(), {"CMT", "Test Commentary"},
                      encoder);
}

// The stored bytes of every verse's note, read back through the note store
// the notes window opens a commentary with.
std::vector<std::string> StoredNotes(const std::string& bytes) {
  test::TempDir dir;
  const NoteStore store =
      NoteStore::OpenCommentary(dir.Write("c.dat", bytes), ParseModuleHeader(bytes), 0);
  std::vector<std::string> notes;
  for (int v = 0; v < store.VerseCount(); ++v) notes.push_back(store.ReadNote(v));
  return notes;
}

TEST(BuildComment, WritesTheNoteSetBodyOverTheMap) {
  // The source holds a backslash and an "n" as two characters, which the builder turns into a CR
  // LF pair. The lines are out of order: 1 2:1 is verse 3 and 1 1:2 is verse 1.
  const BuiltModule built = Build("1\t2\t1\tLast chapter\n1\t1\t2\tVerses 2-3\\nThe light\\n\\nAmen\n");
  EXPECT_EQ(built.verseCount, 2);
  const ModuleHeader head = ParseModuleHeader(built.bytes);
  EXPECT_EQ(head.kindTag, "comment");
  EXPECT_EQ(head.abbreviation, "CMT");
  EXPECT_EQ(head.sectionStarts[0], 364);
  // Four bytes for each of the map's five verses, noted or not, so the next section starts at 384.
  EXPECT_EQ(head.sectionStarts[1], 364 + 4 * 5);
  EXPECT_EQ(head.sectionStarts[4], int32_t(built.bytes.size()));
  const std::vector<std::string> notes = StoredNotes(built.bytes);
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_EQ(notes[0], std::string(1, '\0'));  // no note: the 0 byte alone
  // The length is given because a plain literal would stop before its final 0 byte: 10 + 2 + 9 + 4
  // + 4 characters and the 0 make 30.
  EXPECT_EQ(notes[1], std::string("Verses 2-3\r\nThe light\r\n\r\nAmen\0", 30));
  EXPECT_EQ(notes[2], std::string(1, '\0'));
  EXPECT_EQ(notes[3], std::string("Last chapter\0", 13));
  EXPECT_EQ(notes[4], std::string(1, '\0'));  // the last note runs to the end of the file
}

TEST(BuildComment, RefusesBadSourcesNamingTheLine) {
  struct Case {
    std::string source;
    std::string reason;
  };
  const Case cases[] = {
      {"1\t1\t4\tx\n", "line 1: verse 1 1:4 is not in the map"},
      {"2\t1\t1\tx\n", "line 1: verse 2 1:1 is not in the map"},
      {"1\t1\t1\tx\n1\t1\t1\ty\n", "line 2: verse 1 1:1 is already given on line 1"},
      {"1\t1\t1\tx\xC2\xA0y\n",
       "line 1: the text holds a no-break space (U+00A0), which marks verse starts"},
      {"1\t1\tx\n", "line 1: expected 4 tab-separated fields, found 3"},
  };
  for (const Case& c : cases) {
    try {
      Build(c.source);
      // Reached only when the source was accepted; the loop then carries on with the next case.
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const VblError& e) {
      EXPECT_EQ(e.File(), "comment.tsv");
      EXPECT_EQ(e.Reason(), c.reason) << c.source;
    }
  }
}

}  // namespace
}  // namespace vbl
