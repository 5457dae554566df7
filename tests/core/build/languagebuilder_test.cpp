/*
 * Checks the readers that turn plain text sources into a LanguageFile and into a list of
 * recognition names, both encoded in code page 1252. FullSource makes a complete source and Read
 * runs it, by default refusing absent messages. The good cases go on through the byte writers and
 * back through the file readers; the bad ones are compared with the exact reason thrown, including
 * the line at fault.
 */
#include "core/build/languagebuilder.h"

#include <gtest/gtest.h>

#include "core/base/error.h"
#include "core/lang/messagetable.h"

namespace vbl {
namespace {

const CodePage& Page() {
  static const CodePage page(1252);
  return page;
}

// A source with every message, message n reading "m<n>".
std::string FullSource(const std::string& books = "book\t1\tGn\tGénesis\nbook\t2\tÉx\tÉxodo\n") {
  // The comment and the blank line must be skipped, yet they still count when lines are numbered.
  std::string source = "# a comment\n\nlanguage\tEspañol\n" + books;
  // Messages run from the highest number down to 0, so a reader that stored them in order of
  // arrival instead of by number would fail the round trip.
  for (int n = kMessageCount - 1; n >= 0; --n) source += "message\t" + std::to_string(n) + "\tm" + std::to_string(n) + "\n";
  return source;
}

LanguageFile Read(const std::string& source, MissingMessages missing = MissingMessages::kRefuse) {
  TextEncoder encoder(Page());
  return ReadLanguageSource(SourceLines(source, "lang.txt"), encoder, missing);
}

TEST(ReadLanguageSource, RoundTripsThroughTheLanguageFileReader) {
  const LanguageFile written = Read(FullSource());
  const LanguageFile back = ParseLanguageFile(LanguageFileBytes(written), "x.lng");
  EXPECT_EQ(back.name, "Espa\xF1ol");
  EXPECT_EQ(back.shortNames, (std::vector<std::string>{"Gn", "\xC9x"}));
  EXPECT_EQ(back.fullNames, (std::vector<std::string>{"G\xE9nesis", "\xC9xodo"}));
  ASSERT_EQ(back.messages.size(), size_t(kMessageCount));
  EXPECT_EQ(back.messages[0], "m0");
  // Being given in descending order, m184 lands at index 184 only if its number decides the place.
  EXPECT_EQ(back.messages[184], "m184");
}

TEST(ReadLanguageSource, KeepsTrailingBlanksAndEmptyMessages) {
  const LanguageFile language =
      Read("language\tX\nbook\t1\tA\tB\nmessage\t48\tSe&t bookmark for \nmessage\t34\t\n",
           MissingMessages::kEnglishDefault);
  // The blank before the line end belongs to the message and must not be trimmed.
  EXPECT_EQ(language.messages[48], "Se&t bookmark for ");
  // An empty text still counts as given, so the English default must not take its place.
  EXPECT_EQ(language.messages[34], "");
}

TEST(ReadLanguageSource, EnglishDefaultsFillWhatIsNotGiven) {
  const LanguageFile language =
      Read("language\tEnglish\nbook\t1\tGen\tGenesis\nmessage\t8\tQuit\n", MissingMessages::kEnglishDefault);
  // Message 8 is the one given, so the expected table is the English one with that slot
  // overwritten.
  std::vector<std::string> expected = EnglishMessages();
  expected[8] = "Quit";
  EXPECT_EQ(language.messages, expected);
}

TEST(ReadLanguageSource, RefusesBadSourcesNamingTheLine) {
  struct Case {
    std::string source;
    std::string reason;
  };
  const std::string head = "language\tX\nbook\t1\tA\tB\n";  // lines 1 and 2
  const Case cases[] = {
      {head + "message\t7\ta\nmessage\t7\tb\n", "line 4: message 7 is already given on line 3"},
      {head + "message\t" + std::to_string(kMessageCount) + "\tx\n",
       "line 3: message number \"" + std::to_string(kMessageCount) + "\" is not a number from 0 to " +
           std::to_string(kMessageCount - 1)},
      {head + "book\t1\tC\tD\n", "line 3: book 1 is already named on line 2"},
      {head + "book\t3\tC\tD\n", "line 3: book 3 follows a gap: book 2 has no names"},
      {head + "book\t2\t\tD\n", "line 3: the short name is empty"},
      {head + "book\t2\tC\n", "line 3: expected 4 tab-separated fields, found 3"},
      {head + "language\tY\n", "line 3: the language is already named on line 1"},
      {head + "chapter\t1\n", "line 3: unknown record \"chapter\" (expected language, book or message)"},
      {"language\t" + std::string(24, 'n') + "\n", "line 1: the language name is 24 bytes long; at most 23 fit"},
      {head + "message\t1\t" + std::string(101, 'x') + "\n",
       "line 3: the message is 101 bytes long; at most 100 fit"},
      {head + "message\t1\t\xE2\x86\x92\n",
       "line 3: U+2192 \"\xE2\x86\x92\" is not in code page 1252 (choose a replacement to write it)"},
      {"book\t1\tA\tB\n", "no language name given"},
      {"language\tX\n", "no book names given"},
  };
  for (const Case& c : cases) {
    try {
      // These sources lack nearly all messages. Under kRefuse that lack could be reported instead
      // of the fault each case is about.
      Read(c.source, MissingMessages::kEnglishDefault);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const VblError& e) {
      EXPECT_EQ(e.File(), "lang.txt");
      EXPECT_EQ(e.Reason(), c.reason) << c.source;
    }
  }
}

TEST(ReadLanguageSource, RefusesMissingMessagesWithoutDefaults) {
  std::string source = FullSource();
  // The closing tab matters: messages are written in descending order, so without it the search
  // would stop at message 179.
  const size_t at = source.find("message\t17\t");
  // The count runs through the line feed, so the whole record goes and no stray line is left.
  source.erase(at, source.find('\n', at) + 1 - at);
  try {
    Read(source);
    ADD_FAILURE();
  } catch (const VblError& e) {
    EXPECT_EQ(e.Reason(), "messages missing: 17");
  }
}

TEST(ReadRecognitionSource, RoundTripsNamesInOrder) {
  TextEncoder encoder(Page());
  const std::vector<std::string> names =
      ReadRecognitionSource(SourceLines("# books\nGénesis\n1 Samuel\n", "n.txt"), encoder);
  EXPECT_EQ(names, (std::vector<std::string>{"G\xE9nesis", "1 Samuel"}));
  const std::string bytes = RecognitionFileBytes(names);
  // The file is one string section from its first byte to its last, so the general section reader
  // can check it.
  EXPECT_EQ(ReadStringSection(bytes, 0, bytes.size()), names);
}

TEST(ReadRecognitionSource, RefusesAnEmptyOrLongName) {
  TextEncoder encoder(Page());
  // A blank line is an empty name here and is refused, unlike in a language source, where
  // FullSource has one.
  EXPECT_THROW(ReadRecognitionSource(SourceLines("Genesis\n\nExodus\n", "n.txt"), encoder), VblError);
  // 101 bytes is refused for its length; the last case has no names at all.
  EXPECT_THROW(ReadRecognitionSource(SourceLines(std::string(101, 'x') + "\n", "n.txt"), encoder),
               VblError);
  EXPECT_THROW(ReadRecognitionSource(SourceLines("", "n.txt"), encoder), VblError);
}

}  // namespace
}  // namespace vbl
