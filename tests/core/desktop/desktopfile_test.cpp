/*
 * Checks the desktop file, a plain run of records of 284 bytes, first by single record and then as
 * a whole file. Records are encoded and compared byte by byte at fixed offsets, then decoded
 * again. DesktopFile writes a list in one call and hands records back one at a time through Next,
 * which gives nullopt at the end. The last tests cover cut, empty and absent files and a write
 * that fails.
 */
#include "core/desktop/desktopfile.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/failingsink.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

std::vector<DesktopRecord> OneOfEachKind() {
  // Each record sets just the fields its kind stores, so it can come back equal: the position
  // belongs to the text window, and the results window has no name. The negative top checks signed
  // values.
  return {
      {DesktopKind::kTextWindow, 23145, true, false, "KJV", 400, 300, 10, 20},
      {DesktopKind::kLibraryBook, 0, false, true, "Easton", 438, 328, -5, 0},
      {DesktopKind::kNoteSet, 0, true, true, "sub/My notes.nts", 300, 200, 40, 50},
      {DesktopKind::kResults, 0, false, false, "", 640, 480, 0, 300},
  };
}

std::vector<DesktopRecord> ReadAll(DesktopFile& file) {
  std::vector<DesktopRecord> records;
  while (auto record = file.Next()) records.push_back(*record);
  return records;
}

TEST(DesktopRecord, EncodesTheFieldsAtTheirOffsets) {
  const DesktopRecord record{DesktopKind::kTextWindow, 0x01020304, true, false, "KJV",
                             -1, 300, 10, 20};
  // Starting from zeros makes the comparison cover the padding and the unused part of the name as
  // well.
  std::string expected(kDesktopRecordSize, '\0');
  // Numbers are stored with the low byte first, so 0x01020304 becomes 04 03 02 01.
  expected.replace(4, 4, "\x04\x03\x02\x01");
  expected[8] = 1;
  // The name is a length byte at offset 10 followed by its text from 11 on.
  expected.replace(10, 4, "\x03KJV");
  expected.replace(268, 4, "\xFF\xFF\xFF\xFF");
  // 300 is 0x12C, hence 2C 01 00 00. The explicit length keeps the two zero bytes, which would
  // otherwise end the string.
  expected.replace(272, 4, std::string("\x2C\x01\0\0", 4));
  expected[276] = 10;
  expected[280] = 20;
  EXPECT_EQ(EncodeDesktopRecord(record), expected);
}

TEST(DesktopRecord, EveryKindPutsItsFieldsAtTheirOffsets) {
  // Each field gets a value of its own, so a field written at a wrong offset
  // or into a neighbour shows; fields a kind does not use are written as 0.
  struct Case {
    DesktopKind kind;
    uint8_t kindByte;
    int32_t position;  // as written
    uint8_t flagA, flagB;
    std::string name;
  };
  const Case cases[] = {
      {DesktopKind::kTextWindow, 0, 0x0A0B0C0D, 1, 0, "KJV"},
      {DesktopKind::kLibraryBook, 1, 0, 0, 1, "Easton"},
      {DesktopKind::kNoteSet, 2, 0, 1, 1, std::string(255, 'p')},
      {DesktopKind::kResults, 3, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // Every kind is handed a position, and a kind without a name is handed "ignored", so the
    // encoder itself has to write zeros for them.
    const DesktopRecord record{c.kind, 0x0A0B0C0D, c.flagA != 0, c.flagB != 0,
                               c.name.empty() ? std::string("ignored") : c.name,
                               0x11121314, 0x21222324, -2, 0x41424344};
    std::string expected(kDesktopRecordSize, '\0');
    expected[0] = char(c.kindByte);
    WriteLE32(expected, 4, c.position);
    expected[8] = char(c.flagA);
    expected[9] = char(c.flagB);
    expected[10] = char(c.name.size());
    // The longest name, 255 bytes, fills offsets 11 to 265, leaving 266 and 267 as padding before
    // the width.
    expected.replace(11, c.name.size(), c.name);
    WriteLE32(expected, 268, 0x11121314);  // width
    WriteLE32(expected, 272, 0x21222324);  // height
    WriteLE32(expected, 276, -2);          // top
    WriteLE32(expected, 280, 0x41424344);  // left
    const std::string bytes = EncodeDesktopRecord(record);
    EXPECT_EQ(bytes, expected) << int(c.kindByte);
    const DesktopRecord decoded = DecodeDesktopRecord(bytes);
    EXPECT_EQ(decoded.kind, c.kind);
    EXPECT_EQ(decoded.name, c.name);
    EXPECT_EQ(decoded.width, 0x11121314);
    EXPECT_EQ(decoded.height, 0x21222324);
    EXPECT_EQ(decoded.top, -2);
    EXPECT_EQ(decoded.left, 0x41424344);
  }
}

TEST(DesktopRecord, DecodeIgnoresUndefinedBytesAndKeepsUnknownKinds) {
  // 7 is none of the four kinds, yet it and all the other fields must come back as they were
  // given.
  DesktopRecord record{DesktopKind(7), 5, false, true, "Ab", 1, 2, 3, 4};
  std::string bytes = EncodeDesktopRecord(record);
  // Old files leave padding and the name's unused room undefined.
  for (size_t i : {1, 2, 3, 266, 267}) bytes[i] = '\xEE';
  // "Ab" takes offsets 11 and 12, so the unused room begins at 13.
  for (size_t i = 13; i < 266; ++i) bytes[i] = '\xEE';
  bytes[9] = 2;  // any non-zero flag byte is on
  EXPECT_EQ(DecodeDesktopRecord(bytes), record);
}

TEST(DesktopRecord, NameIsCutTo255Bytes) {
  // The length has a single byte, so 255 is the most it can state.
  DesktopRecord record{DesktopKind::kNoteSet, 0, false, false, std::string(300, 'n'), 0, 0, 0, 0};
  const DesktopRecord decoded = DecodeDesktopRecord(EncodeDesktopRecord(record));
  EXPECT_EQ(decoded.name, std::string(255, 'n'));
}

TEST(DesktopFile, RoundTripsEveryKindInOrder) {
  test::TempDir dir;
  const auto path = dir / "verbalum.dsk";
  DesktopFile::Write(path, OneOfEachKind());
  EXPECT_EQ(ReadWholeFile(path).size(), 4 * kDesktopRecordSize);
  DesktopFile file(path);
  EXPECT_EQ(file.RecordCount(), 4u);
  EXPECT_EQ(ReadAll(file), OneOfEachKind());
}

TEST(DesktopFile, PartialLastRecordIsAnErrorAfterTheWholeRecords) {
  test::TempDir dir;
  std::string bytes;
  for (const DesktopRecord& record : OneOfEachKind()) bytes += EncodeDesktopRecord(record);
  // This keeps two whole records and the first 100 bytes of the third.
  const auto path = dir.Write("verbalum.dsk", bytes.substr(0, 2 * kDesktopRecordSize + 100));
  DesktopFile file(path);
  // The count covers whole records; the remainder shows up only when Next reaches it.
  EXPECT_EQ(file.RecordCount(), 2u);
  EXPECT_EQ(file.Next(), OneOfEachKind()[0]);
  EXPECT_EQ(file.Next(), OneOfEachKind()[1]);
  try {
    file.Next();
    FAIL() << "partial record read";
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kCorruption);
    EXPECT_EQ(e.File(), path.string());
    EXPECT_NE(e.Reason().find("100 of 284"), std::string::npos) << e.Reason();
  }
  // The error is given once and then the file is at its end, so a caller that catches it and reads
  // on does not loop.
  EXPECT_EQ(file.Next(), std::nullopt);
}

TEST(DesktopFile, EmptyFileHasNoRecordsAndMissingFileIsNotFound) {
  test::TempDir dir;
  DesktopFile empty(dir.Write("verbalum.dsk", ""));
  EXPECT_EQ(empty.Next(), std::nullopt);
  try {
    // The constructor itself throws, before any record is asked for.
    DesktopFile missing(dir / "none.dsk");
    FAIL();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kNotFound);
  }
}

TEST(DesktopFile, FailedWriteKeepsTheOldFile) {
  test::TempDir dir;
  const auto path = dir / "verbalum.dsk";
  DesktopFile::Write(path, {OneOfEachKind()[0]});
  const std::string old = ReadWholeFile(path);
  test::FailingSink sink(kDesktopRecordSize + 10);
  EXPECT_THROW(DesktopFile::Write(path, OneOfEachKind(), sink), VblError);
  // The old file has one record and the new list four, so any part of the failed write that
  // reached the path would show.
  EXPECT_EQ(ReadWholeFile(path), old);
}

}  // namespace
}  // namespace vbl
