// vbl lookup [--data DIR] BOOK KEY
//
// Prints the entry of library book BOOK for KEY as plain UTF-8 text, the
// library window's article without its formatting. BOOK is a book's short
// name or the beginning of its title, letters and digits compared with case
// ignored ("Nave" is "Nave's Topical Bible"); "StrongsGreek" and
// "StrongsHebrew" also name a Strong's lexicon by any of its names. In a
// Strong's lexicon KEY is a number ("G26", "g0026", "26"); elsewhere it is
// looked up as the library window looks up a word: the topic with the
// longest beginning in common. No entry is an error naming the key.
#include <cctype>
#include <cstdio>
#include <memory>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "core/base/textcodec.h"
#include "core/library/bookname.h"
#include "core/library/librarybook.h"
#include "core/library/topiclookup.h"
#include "core/rtf/rtfreader.h"
#include "core/study/strongslexicon.h"
#include "core/study/strongsnumber.h"

namespace vbl::cli {
namespace {

// The letter of the Strong's lexicon `name` asks for ('G', 'H'), or 0.
char LexiconLetterOf(std::string_view name) {
  for (const char letter : {'G', 'H'}) {
    if (IsStrongsLexicon(name, letter)) return letter;
  }
  return 0;
}

// The book `name` names: a Strong's lexicon by any of its names first, then
// by short name or title.
const ModuleHeader* ChosenBook(const ProgramData& data, const std::string& name) {
  if (const char letter = LexiconLetterOf(name)) {
    for (const ModuleHeader& head : data.catalogue.Library()) {
      if (IsStrongsLexicon(data.codePage.ToUtf8(head.title), letter)) return &head;
    }
  }
  for (const ModuleHeader& head : data.catalogue.Library()) {
    if (NamesLibraryBook(name, data.codePage.ToUtf8(head.title), data.codePage.ToUtf8(head.abbreviation))) return &head;
  }
  return nullptr;
}

}  // namespace

int Lookup(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data"});
  const auto& positional = arguments.Positional(2, "lookup [--data DIR] BOOK KEY");
  const std::string& bookName = positional[0];
  const std::string& key = positional[1];
  // The slots only: the scan that lists the library books, no version opened.
  const auto data = OpenDataDirectory(arguments, VersionTables::kSlotsOnly);
  const ModuleHeader* head = ChosenBook(*data, bookName);
  if (!head) throw UsageError("no library book is called \"" + bookName + "\" (vbl modules lists them)");
  LibraryBook book(data->dataDir / head->fileName, *head);
  const TextCodec codec(book.Encoding(), data->codePage);

  std::optional<int> topic;
  char own = LexiconLetterOf(data->codePage.ToUtf8(head->title));
  if (!own) own = LexiconLetterOf(data->codePage.ToUtf8(head->abbreviation));
  if (own) {
    const std::string written = !key.empty() && std::isdigit(static_cast<unsigned char>(key[0])) ? own + key : key;
    const std::optional<std::string> number = CanonicalStrongsNumber(written);
    if (!number || (*number)[0] != own) {
      throw UsageError("\"" + key + "\" is not a Strong's number of " + data->codePage.ToUtf8(head->title));
    }
    topic = FindLexiconTopic(book.Topics(), *number);
  } else {
    topic = LookUpTopic(book.Topics(), codec.FromUtf8(key), data->codePage, book.Encoding());
  }
  const std::optional<std::string> article = topic ? book.ReadArticle(*topic) : std::nullopt;
  if (!article) {
    throw VblError::NotFound(data->codePage.ToUtf8(head->title), "no entry for \"" + key + "\"");
  }
  const RtfDocument document = RtfReader(data->codePage, book.Encoding()).Read(*article);
  std::string text = codec.ToUtf8(document.PlainText());
  std::string out;
  for (const char c : text) {
    if (c != '\r') out.push_back(c);
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  std::printf("%s\n", out.c_str());
  return 0;
}

}  // namespace vbl::cli
