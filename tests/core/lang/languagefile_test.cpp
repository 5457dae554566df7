/*
 * Checks both directions of the language file code, mostly by building an image from
 * SampleLanguage and reading it back. ReadStringSection is tested first and alone, because its
 * rules (a 0 byte ends a string, at most 100 bytes each) explain what the writer later refuses.
 * The header tests damage one offset or the length of a good image and expect a corruption error
 * that carries the file name. Recognition files are the simpler relative: strings with their 0
 * bytes and no header.
 */
#include "core/lang/languagefile.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/base/files.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

using Strings = std::vector<std::string>;

TEST(ReadStringSection, HundredByteStringIsReadWholeAndNextStartsAfterItsZero) {
  const std::string hundred(100, 'a');
  const std::string bytes = hundred + '\0' + "Exodus" + '\0';
  EXPECT_EQ(ReadStringSection(bytes, 0, bytes.size()), (Strings{hundred, "Exodus"}));
}

TEST(ReadStringSection, Cases) {
  struct Case {
    const char* what;
    std::string bytes;
    size_t begin, end;
    Strings expected;
  };
  const std::string hundred(100, 'b');
  // Texts with 0 bytes inside are given an explicit length, since a std::string made from a bare
  // literal ends at its first 0 byte.
  const Case cases[] = {
      {"empty section", std::string("abc\0", 4), 2, 2, {}},
      {"empty strings are entries", std::string("\0\0x\0", 4), 0, 4, {"", "", "x"}},
      // Without its 0 byte a string of 100 is cut there, and byte 101 is
      // skipped as if it were the 0 byte.
      {"101 bytes lose the 101st", hundred + "XY" + '\0', 0, 103, {hundred, "Y"}},
      {"last string without a 0 byte ends at the section end",
       std::string("Gen\0Exo", 7) + std::string("Genesis\0", 8), 0, 7, {"Gen", "Exo"}},
      {"section inside a buffer", std::string("HDRab\0cd\0", 9), 3, 9, {"ab", "cd"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadStringSection(c.bytes, c.begin, c.end), c.expected) << c.what;
  }
}

LanguageFile SampleLanguage() {
  return {"Deutsch", {"1Mo", "2Mo"}, {"1. Mose", "2. Mose"}, {"&Datei", "", "&Bibel"}};
}

// Byte 0 is the length of the name, 7 for "Deutsch". Three 4-byte offsets stand at 24, 28 and 32,
// so the header ends at 36 and the first section starts there.
TEST(LanguageFile, WrittenImageReadsBack) {
  const std::string bytes = LanguageFileBytes(SampleLanguage());
  EXPECT_EQ(uint8_t(bytes[0]), 7);
  EXPECT_EQ(ReadLE32(bytes, 24), 36);
  const LanguageFile back = ParseLanguageFile(bytes, "deutsch.lng");
  EXPECT_EQ(back.name, "Deutsch");
  EXPECT_EQ(back.shortNames, SampleLanguage().shortNames);
  EXPECT_EQ(back.fullNames, SampleLanguage().fullNames);
  EXPECT_EQ(back.messages, SampleLanguage().messages);
}

TEST(LanguageFile, NameLengthByteAboveCapacityIsCut) {
  std::string bytes = LanguageFileBytes(SampleLanguage());
  bytes[0] = char(200);
  EXPECT_EQ(ParseLanguageFile(bytes, "x.lng").name.size(), kLanguageNameCapacity);
}

TEST(LanguageFile, BadHeadersAreCorruptionNamingTheFile) {
  const std::string good = LanguageFileBytes(SampleLanguage());
  struct Case {
    const char* what;
    std::string bytes;
  };
  auto withOffset = [&](size_t at, int32_t value) {
    std::string b = good;
    WriteLE32(b, at, value);
    return b;
  };
  // The sample's two name lists take 8 and 16 bytes with their 0 bytes, so its messages start at
  // 36 + 24 = 60. Moving the first section to 60 therefore puts it behind the second.
  const Case cases[] = {
      {"shorter than the header", good.substr(0, 35)},
      {"empty file", ""},
      {"section C past the end", withOffset(32, int32_t(good.size()) + 1)},
      {"negative offset", withOffset(28, -5)},
      {"sections not ascending", withOffset(24, 60)},
      {"section A inside the header", withOffset(24, 10)},
  };
  for (const Case& c : cases) {
    try {
      ParseLanguageFile(c.bytes, "broken.lng");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const VblError& e) {
      EXPECT_EQ(e.Kind(), ErrorKind::kCorruption) << c.what;
      EXPECT_EQ(e.File(), "broken.lng") << c.what;
    }
  }
}

TEST(LanguageFile, HeaderReaderChecksOffsetsAgainstTheFileSize) {
  test::TempDir dir;
  std::string bytes = LanguageFileBytes(SampleLanguage());
  EXPECT_EQ(ReadLanguageHeader(dir.Write("good.lng", bytes)).name, "Deutsch");
  bytes.resize(bytes.size() - 3);  // section C now starts inside, but the file is cut
  // The size is taken after the cut, so the offset lies three bytes past the new end: 75 in a file
  // of 72 bytes.
  WriteLE32(bytes, 32, int32_t(bytes.size()) + 3);
  EXPECT_THROW(ReadLanguageHeader(dir.Write("cut.lng", bytes)), VblError);
  EXPECT_THROW(ReadLanguageHeader(dir / "missing.lng"), VblError);
}

TEST(LanguageFile, WriterRefusesWhatCannotBeStored) {
  LanguageFile longName = SampleLanguage();
  longName.name = std::string(24, 'n');
  LanguageFile longString = SampleLanguage();
  longString.fullNames[1] = std::string(101, 'x');
  LanguageFile zeroByte = SampleLanguage();
  // Stored as it is, this message would read back as "a" and "b" and push the later messages up by
  // one index.
  zeroByte.messages[0] = std::string("a\0b", 3);
  for (const LanguageFile& bad : {longName, longString, zeroByte}) {
    EXPECT_THROW(LanguageFileBytes(bad), VblError);
  }
  // The longest name and string that are still accepted. The messages are compared too, because a
  // longer name list moves the section behind it.
  LanguageFile longest = SampleLanguage();
  longest.name = std::string(23, 'n');
  longest.fullNames[1] = std::string(100, 'x');
  const LanguageFile back = ParseLanguageFile(LanguageFileBytes(longest), "x.lng");
  EXPECT_EQ(back.name, longest.name);
  EXPECT_EQ(back.fullNames, longest.fullNames);
  EXPECT_EQ(back.messages, longest.messages);
}

TEST(RecognitionFile, WrittenImageReadsBack) {
  test::TempDir dir;
  // The empty name has to survive as an entry, or "Lv" would move from the fourth place to the
  // third.
  const Strings names{"Gn", "Ex", "", "Lv"};
  const std::string bytes = RecognitionFileBytes(names);
  EXPECT_EQ(bytes, std::string("Gn\0Ex\0\0Lv\0", 10));
  EXPECT_EQ(ReadRecognitionFile(dir.Write("a.rcg", bytes)), names);
}

}  // namespace
}  // namespace vbl
