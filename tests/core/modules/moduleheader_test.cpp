/*
 * Checks that a module header keeps its fields through SerializeModuleHeader and
 * ParseModuleHeader, and how the parser treats bytes that do not fit. Tests build a header, turn
 * it into its fixed-size bytes and parse it again, or patch the bytes in between.
 */
#include "core/modules/moduleheader.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace vbl {
namespace {

TEST(ModuleHeader, RoundTripsEveryField) {
  ModuleHeader head;
  head.kindTag = "comment";
  head.abbreviation = "MHCC";
  head.title = "Matthew Henry's Concise Commentary";
  head.sectionStarts = {364, 400, 500, 600, 700};
  head.mapNumber = 1;
  head.firstVerseNumber = -3;
  head.byte104 = 7;
  const std::string bytes = SerializeModuleHeader(head);
  ASSERT_EQ(bytes.size(), kModuleHeaderSize);
  const ModuleHeader back = ParseModuleHeader(bytes);
  EXPECT_EQ(back.kindTag, head.kindTag);
  EXPECT_EQ(back.abbreviation, head.abbreviation);
  EXPECT_EQ(back.title, head.title);
  EXPECT_EQ(back.sectionStarts, head.sectionStarts);
  EXPECT_EQ(back.mapNumber, 1);
  EXPECT_EQ(back.firstVerseNumber, -3);
  EXPECT_EQ(back.byte104, 7);
  // Offsets are stored with the low byte first: 364 is 0x016C, so 0x6C comes at byte 76 and 0x01
  // after it.
  EXPECT_EQ(bytes[76], char(0x6C));
  EXPECT_EQ(bytes[77], char(0x01));
}

TEST(ModuleHeader, LengthByteAboveCapacityIsCutToIt) {
  std::string bytes(kModuleHeaderSize, 'x');
  // Bytes 0, 16 and 22 hold the lengths of tag, abbreviation and title, whose capacities are 10, 5
  // and 50. Each length is set above its capacity, and reading on would run into the next field.
  bytes[0] = char(200);
  bytes[16] = char(7);
  bytes[22] = char(255);
  const ModuleHeader head = ParseModuleHeader(bytes);
  EXPECT_EQ(head.kindTag, std::string(10, 'x'));
  EXPECT_EQ(head.abbreviation, "xxxxx");
  EXPECT_EQ(head.title.size(), 50u);
}

TEST(ModuleHeader, KindTestIsByteForByte) {
  struct Case {
    std::string tag;
    bool bible;
  };
  const Case cases[] = {{"bible", true}, {"Bible", false}, {"bible ", false},
                        {"bibl", false}, {"dict", false},  {"", false}};
  for (const Case& c : cases) {
    ModuleHeader head;
    head.kindTag = c.tag;
    EXPECT_EQ(ParseModuleHeader(SerializeModuleHeader(head)).IsBible(), c.bible) << "'" << c.tag << "'";
  }
}

TEST(ModuleHeader, Utf8MarkRoundTripsAndOnlyTheMarkMeansUtf8) {
  ModuleHeader head;
  head.kindTag = "bible";
  head.encoding = TextEncoding::kUtf8;
  const std::string marked = SerializeModuleHeader(head);
  EXPECT_EQ(marked.substr(kEncodingMarkOffset, 5), "UTF-8");
  EXPECT_EQ(ParseModuleHeader(marked).encoding, TextEncoding::kUtf8);

  // Without the mark the header is byte for byte what it always was.
  head.encoding = TextEncoding::kCodePage;
  const std::string plain = SerializeModuleHeader(head);
  // Zeroing the five mark bytes has to give the plain header, so the mark touches nothing else.
  EXPECT_EQ(plain, std::string(marked).replace(kEncodingMarkOffset, 5, std::string(5, '\0')));

  // Whatever else those bytes hold in files of other programs means the code page.
  for (const std::string other : {"utf-8"s, "UTF-7"s, "UTF8\0"s, "\xFF\xFF\xFF\xFF\xFF"s}) {
    std::string bytes = plain;
    // Each text is five bytes long, counting the zero in the third, so the header keeps its size.
    bytes.replace(kEncodingMarkOffset, 5, other);
    EXPECT_EQ(ParseModuleHeader(bytes).encoding, TextEncoding::kCodePage) << other;
  }
}

}  // namespace
}  // namespace vbl
