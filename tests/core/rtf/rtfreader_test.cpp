/*
 * Checks RtfReader by what it makes of short documents, written here as string literals. The model
 * checks go through ReadDump, which reads with code page 1252 and has Dump flatten paragraphs,
 * runs and formats into one string, so that a whole document is compared at once. Other tests look
 * at PlainText, where formats do not matter, or at single fields. The later ones cover Unicode
 * under 8-bit pages and in UTF-8, broken input and very deep nesting.
 */
#include "core/rtf/rtfreader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vbl {
namespace {

// One line per paragraph: "<rtl>" for a right-to-left one, "<li fi ri align>"
// when any is set, then each run
// as [flags|text]; flags b i u, c=rrggbb, s=half-points, f=font name.
std::string Dump(const RtfDocument& document) {
  std::string out;
  for (size_t p = 0; p < document.paragraphs.size(); ++p) {
    const RtfParagraph& paragraph = document.paragraphs[p];
    if (p > 0) out += "\n";
    if (paragraph.rightToLeft) out += "<rtl>";
    // One value that is set brings out all four, in the order left, first line, right, alignment:
    // \fi-300\li360\ri60 reads <360 -300 60 l>.
    if (paragraph.leftIndent || paragraph.firstLineIndent || paragraph.rightIndent ||
        paragraph.alignment != RtfAlignment::kLeft) {
      // Indexed by the enum's number, so the letters must stand in the order in which RtfAlignment
      // declares its values; a new value needs a letter here too.
      static const char* const kAlign[] = {"l", "c", "r", "j"};
      out += "<" + std::to_string(paragraph.leftIndent) + " " +
             std::to_string(paragraph.firstLineIndent) + " " +
             std::to_string(paragraph.rightIndent) + " " +
             kAlign[int(paragraph.alignment)] + ">";
    }
    for (const RtfRun& run : paragraph.runs) {
      const RtfCharFormat& f = run.format;
      std::string flags;
      if (f.bold) flags += "b";
      if (f.italic) flags += "i";
      if (f.underline) flags += "u";
      if (f.colour) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " c=%02x%02x%02x", f.colour->red, f.colour->green,
                      f.colour->blue);
        flags += hex;
      }
      if (f.size) flags += " s=" + std::to_string(f.size);
      if (!f.fontName.empty()) flags += " f=" + f.fontName;
      out += "[" + flags + "|" + run.text + "]";
    }
  }
  return out;
}

std::string ReadDump(std::string_view rtf) {
  const CodePage codePage(1252);
  return Dump(RtfReader(codePage).Read(rtf));
}

// The input is a std::string because the last case holds a zero byte: built with its length of 24,
// it keeps the \0five that the reader has to leave out.
struct Case {
  const char* name;
  std::string rtf;
  std::string model;
};

// The header the pane writes for an empty document in a given font and
// indents, as text and results pages begin.
const std::string kPageHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Times New "
    "Roman;}}\r\n{\\colortbl ;\\red255\\green0\\blue0;}\r\n{\\*\\generator Riched20 "
    "5.50.99.2050;}\\viewkind4\\uc1\\pard\\li60\\ri60\\f0\\fs24 ";

TEST(RtfReader, ReadsDocumentsIntoTheModel) {
  const Case cases[] = {
        Case{"text page: labels, verse marker, italics, chapter gap",
             kPageHeader + "{\\b Genesis 1:31} \xA0God saw {\\i it} \\par  \\par {\\b Genesis 2:1} "
                           "\xA0Thus \\par }",
             "<60 0 60 l>[b s=24 f=Times New Roman|Genesis 1:31][ s=24 f=Times New Roman| "
             "\xA0God saw ][i s=24 f=Times New Roman|it][ s=24 f=Times New Roman| ]\n"
             "<60 0 60 l>[ s=24 f=Times New Roman| ]\n"
             "<60 0 60 l>[b s=24 f=Times New Roman|Genesis 2:1][ s=24 f=Times New Roman| "
             "\xA0Thus ]\n"
             "<60 0 60 l>"},
        Case{"results page: highlight colour 1 and hanging indent",
             "{\\rtf1{\\colortbl ;\\red0\\green128\\blue255;}\\pard\\fi-300\\li360\\ri60 "
             "{\\b John 3:16} \xA0God {\\cf1\\b loved} the \\par }",
             "<360 -300 60 l>[b|John 3:16][| \xA0God ][b c=0080ff|loved][| the ]\n<360 -300 60 l>"},
        Case{"groups restore the format they saved",
             "{\\rtf1 a{\\b b{\\i c}d}e}", "[|a][b|b][bi|c][b|d][|e]"},
        Case{"flag words turn off with 0, \\ulnone and \\plain",
             "{\\rtf1\\b\\i\\ul x\\b0 y\\i0 z\\ulnone w\\b\\cf1\\fs30 v\\plain t}",
             "[biu|x][iu|y][u|z][|w][b s=30|v][|t]"},
        Case{"escaped braces and backslash, hex bytes, named characters",
             "{\\rtf1 \\{a\\}\\\\ caf\\'e9 \\'A0\\~\\emdash\\_\\-x}",
             "[|{a}\\ caf\xE9 \xA0\xA0\x97-x]"},
        Case{"\\u with the fallback skipped when the code page has the character",
             "{\\rtf1 \\u8364?\\u233\\'e9 end}", "[|\x80\xE9 end]"},
        Case{"\\u the code page lacks keeps the fallback; \\uc0 gives ?",
             "{\\rtf1 \\u1488*\\uc2\\u1489xy|\\uc0\\u1490!}", "[|*xy|?!]"},
        Case{"negative \\u is a 16-bit value", "{\\rtf1 \\u-3913?}", "[|?]"},
        Case{"fonts by name, \\deff, table without inner groups, \\panose skipped",
             "{\\rtf1\\deff1{\\fonttbl\\f0\\froman Times;\\f1 Courier New;{\\f2{\\*\\panose "
             "020b}Arial;}}a\\f2 b\\f0 c\\f7 d}",
             "[ f=Courier New|a][ f=Arial|b][ f=Times|c][|d]"},
        Case{"colour table entry 0 auto, out-of-range colour is auto",
             "{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf1 a\\cf0 b\\cf9 c}",
             "[ c=010203|a][|b][|c]"},
        Case{"skipped destinations and unknown words",
             "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}{\\*\\unknown {x} y}"
             "\\foo12 a{\\*\\bkmkstart m}b{\\pict\\bin3 }}}} c}",
             "[|ab c]"},
        Case{"\\pard resets indents and alignment; a paragraph takes its \\par's format",
             "{\\rtf1\\qc\\li100 a\\par\\pard\\qr b\\par\\pard\\qj c}",
             "<100 0 0 c>[|a]\n<0 0 0 r>[|b]\n<0 0 0 j>[|c]"},
        Case{"\\rtlpar runs paragraphs right to left until \\ltrpar or \\pard",
             "{\\rtf1\\rtlpar a\\par b\\par\\ltrpar c\\par\\rtlpar d\\par\\pard e}",
             "<rtl>[|a]\n<rtl>[|b]\n[|c]\n<rtl>[|d]\n[|e]"},
        Case{"\\line and \\tab stay in the paragraph; raw line ends are ignored",
             "{\\rtf1 a\\line b\\tab c\r\nd\\\r\ne}", "[|a\nb\tcd]\n[|e]"},
        Case{"text after the document's group is not read", "{\\rtf1 a}b{c}", "[|a]"},
        Case{"plain text input: a paragraph per line, up to a zero byte",
             std::string("one\r\ntwo\nthree\rfour\0five", 24), "[|one]\n[|two]\n[|three]\n[|four]"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadDump(c.rtf), c.model) << c.name;
}

// \line is a bare \n inside a run's text but \r\n in PlainText, the same as the join between
// paragraphs. Two \par make three paragraphs; the empty last one is why the plain text ends in
// \r\n.
TEST(RtfReader, PlainTextJoinsParagraphsAndLineBreaksWithCrLf) {
  const CodePage codePage;
  const RtfDocument document =
      RtfReader(codePage).Read("{\\rtf1 {\\b Ps 23:1} \xA0The Lord\\line is\\par my\\tab shepherd\\par }");
  EXPECT_EQ(document.PlainText(), "Ps 23:1 \xA0The Lord\r\nis\r\nmy\tshepherd\r\n");
  ASSERT_EQ(document.paragraphs.size(), 3u);
  EXPECT_EQ(document.paragraphs[1].Text(), "my\tshepherd");
}

// A document has at least one paragraph even when nothing was read, so code may take paragraphs[0]
// without asking. An unfinished {\rtf counts as RTF, and its letters do not come out as text.
TEST(RtfReader, EmptyInputIsOneEmptyParagraph) {
  const CodePage codePage;
  for (std::string_view input : {"", "{\\rtf1}", "{\\rtf"}) {
    const RtfDocument document = RtfReader(codePage).Read(input);
    ASSERT_EQ(document.paragraphs.size(), 1u) << input;
    EXPECT_TRUE(document.paragraphs[0].runs.empty()) << input;
    EXPECT_EQ(document.PlainText(), "") << input;
  }
}

TEST(RtfReader, CodePageDecidesWhichUnicodeCharactersAreBytes) {
  // U+0416 is a byte of 1251 only; 1252 shows the fallback.
  const std::string rtf = "{\\rtf1 \\u1046?}";
  EXPECT_EQ(RtfReader(CodePage(1251)).Read(rtf).PlainText(), "\xC6");
  EXPECT_EQ(RtfReader(CodePage(1252)).Read(rtf).PlainText(), "?");
}

// A UTF-8 document (a UTF-8 library book, a page of UTF-8 verses) keeps
// every character, whichever way the RTF writes it.
TEST(RtfReader, Utf8DocumentsKeepEveryCharacter) {
  const CodePage codePage(1252);
  const RtfReader reader(codePage, TextEncoding::kUtf8);
  struct Utf8Case {
    const char* what;
    std::string rtf;
    std::string text;
  };
  const Utf8Case cases[] = {
      {"raw UTF-8", "{\\rtf1 {\\b \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82} \xC2\xA0x}", "λόγος \u00A0x"},
      {"\\uN with fallbacks", "{\\rtf1 \\u955?\\u8057?\\uc2\\u947??o}", "\u03BB\u1F79\u03B3o"},
      {"negative \\uN", "{\\rtf1 \\u-1280?}", "\uFB00"},
      {"\\uN beyond U+FFFF as two halves", "{\\rtf1 \\u-10238?\\u-8960?}", "\U00010900"},
      {"a lone low half", "{\\rtf1 \\u-8960?}", "\uFFFD"},
      {"\\'hh is a byte of the code page", "{\\rtf1 caf\\'e9 \\'93q\\'94}", "café \u201Cq\u201D"},
      {"named characters", "{\\rtf1 a\\emdash b\\~c}", "a\u2014b\u00A0c"},
      {"malformed bytes show", "{\\rtf1 a\xC0\xAF b\xCE}", "a\uFFFD\uFFFD b\uFFFD"},
      {"plain text", "Ἐν ἀρχῇ\r\nἦν", "Ἐν ἀρχῇ\r\nἦν"},
  };
  for (const Utf8Case& c : cases) {
    const RtfDocument document = reader.Read(c.rtf);
    EXPECT_EQ(document.encoding, TextEncoding::kUtf8) << c.what;
    EXPECT_EQ(document.PlainText(), c.text) << c.what;
  }
  // A font named in UTF-8.
  const RtfDocument named = reader.Read("{\\rtf1{\\fonttbl{\\f0 Ezra SIL \xD7\x90;}}\\f0 x}");
  EXPECT_EQ(named.paragraphs[0].runs[0].format.fontName, "Ezra SIL \xD7\x90");
  // 8-bit documents read as they always did.
  EXPECT_EQ(RtfReader(codePage).Read("{\\rtf1 \\u955?}").encoding, TextEncoding::kCodePage);
}

TEST(RtfReader, MalformedInputYieldsWhatCouldBeRead) {
  struct Bad {
    std::string rtf;
    std::string plain;
  };
  const Bad cases[] = {
      {"{\\rtf1 unclosed {\\b group", "unclosed group"},
      {"{\\rtf1 truncated hex \\'4", "truncated hex "},
      {"{\\rtf1 bad hex \\'zz!", "bad hex zz!"},
      {"{\\rtf1 trailing backslash\\", "trailing backslash"},
      {"{\\rtf1 \\fs999999999999999999999999 huge \\li-99999999999999 x}", "huge x"},
      {"{\\rtf1 \\u99999999999?\\u-99999999999!}", "?!"},
      {"{\\rtf1 \\bin999999999999 lost", ""},
      {"{\\rtf1 \\bin-5 kept}", "kept"},
      {"{\\rtf1 {\\fonttbl{\\f0 Arial", ""},
      {"{\\rtf1 {\\colortbl\\red999;", ""},
      {"{\\rtf1 \\uc999999\\u8364 abc}", "\x80"},
      {"{\\rtf1 \\" + std::string(100000, 'a') + " long word}", "long word"},
  };
  const CodePage codePage;
  for (const Bad& bad : cases) {
    EXPECT_EQ(RtfReader(codePage).Read(bad.rtf).PlainText(), bad.plain) << bad.rtf.substr(0, 60);
  }
  // Values that are too large are clamped, not dropped or wrapped. \li stands after the x and
  // still counts, as a paragraph takes the format in force when it ends.
  const RtfDocument huge = RtfReader(codePage).Read("{\\rtf1 \\fs99999999999 x\\li99999999999 }");
  EXPECT_EQ(huge.paragraphs[0].runs[0].format.size, 3276);
  EXPECT_EQ(huge.paragraphs[0].leftIndent, 31680);
}

// With 200000 groups open at once, a reader that called itself for each group could use up the
// stack. The y shows that closing braces are matched with their own groups: were deep groups left
// out of the count, the document's group would close early and y be lost.
TEST(RtfReader, DeepNestingDoesNotExhaustTheStack) {
  const CodePage codePage;
  const std::string deep = "{\\rtf1 " + std::string(200000, '{') + "x" + std::string(200000, '}') + "y}";
  EXPECT_EQ(RtfReader(codePage).Read(deep).PlainText(), "xy");
  const std::string open = "{\\rtf1 " + std::string(200000, '{') + "z";
  EXPECT_EQ(RtfReader(codePage).Read(open).PlainText(), "z");
}

}  // namespace
}  // namespace vbl
