/*
 * Reads the text sources for a language: one with typed records for the language name, book names
 * and messages, and one that is a plain list of book names. Records may come in any order, so they
 * are first gathered in maps by number, where repeats show up at once. Only after the last line
 * are completeness and gaps checked and the sorted entries moved into lists. Strings from both
 * sources pass through the same encoding and length check.
 */
#include "core/build/languagebuilder.h"

#include <map>

#include "core/lang/messagetable.h"

namespace vbl {
namespace {

// The emptiness test must come first, as front() needs a character. Only a "#" in the first column
// marks a comment.
bool IsSkipped(const SourceLine& line) { return line.text.empty() || line.text.front() == '#'; }

// Checks the length after encoding, because the capacity applies to the stored bytes; a character
// can take more bytes in UTF-8 than in the code page. `what` names the string in the error.
std::string CheckedString(const SourceLines& source, const SourceLine& line, TextEncoder& encoder,
                          std::string_view what, std::string_view utf8, size_t capacity,
                          bool mayBeEmpty) {
  std::string bytes = encoder.Encode(source, line, utf8);
  if (bytes.empty() && !mayBeEmpty) throw source.Fail(line, "the " + std::string(what) + " is empty");
  if (bytes.size() > capacity) {
    throw source.Fail(line, "the " + std::string(what) + " is " + std::to_string(bytes.size()) +
                                " bytes long; at most " + std::to_string(capacity) + " fit");
  }
  return bytes;
}

// Keeps the line number so that a gap, found only after all lines are read, can be reported at a
// line.
struct BookNames {
  std::string shortName;
  std::string fullName;
  int lineNumber;
};

}  // namespace

LanguageFile ReadLanguageSource(const SourceLines& source, TextEncoder& encoder,
                                MissingMessages missing) {
  LanguageFile language;
  // 0 means that no language line has been seen yet; it serves both the repeat check and the final
  // check.
  int nameLine = 0;
  std::map<int, BookNames> books;
  std::map<int, std::pair<std::string, int>> messages;  // text, line
  for (const SourceLine& line : source.Lines()) {
    if (IsSkipped(line)) continue;
    const auto fields = source.FieldsAtLeast(line, 2);
    const std::string_view kind = fields[0];
    if (kind == "language") {
      // Called only for its check of the exact field count, which depends on the kind of record;
      // the fields themselves were split above.
      source.Fields(line, 2);
      if (nameLine != 0) {
        throw source.Fail(line, "the language is already named on line " + std::to_string(nameLine));
      }
      language.name = CheckedString(source, line, encoder, "language name", fields[1],
                                    kLanguageNameCapacity, false);
      nameLine = line.number;
    } else if (kind == "book") {
      source.Fields(line, 4);
      const int number = source.Number(line, fields[1], "book number", 1, 255);
      BookNames names{CheckedString(source, line, encoder, "short name", fields[2],
                                    kMaxSectionStringLength, false),
                      CheckedString(source, line, encoder, "full name", fields[3],
                                    kMaxSectionStringLength, false),
                      line.number};
      const auto [it, added] = books.emplace(number, std::move(names));
      if (!added) {
        throw source.Fail(line, "book " + std::to_string(number) + " is already named on line " +
                                    std::to_string(it->second.lineNumber));
      }
    } else if (kind == "message") {
      source.Fields(line, 3);
      const int number = source.Number(line, fields[1], "message number", 0, kMessageCount - 1);
      // A message may be empty. It still counts as given, so the English text does not replace it.
      std::string text = CheckedString(source, line, encoder, "message", fields[2],
                                       kMaxSectionStringLength, true);
      const auto [it, added] = messages.emplace(number, std::pair(std::move(text), line.number));
      if (!added) {
        throw source.Fail(line, "message " + std::to_string(number) + " is already given on line " +
                                    std::to_string(it->second.second));
      }
    } else {
      throw source.Fail(line, "unknown record \"" + std::string(kind) +
                                  "\" (expected language, book or message)");
    }
  }
  if (nameLine == 0) throw VblError::Corruption(source.FileName(), "no language name given");
  if (books.empty()) throw VblError::Corruption(source.FileName(), "no book names given");

  // Books must run from 1 without a gap, because the lists store no numbers: book n ends up at
  // index n - 1. With books 1, 2 and 4, the error points to the line of 4 and names 3 as missing.
  int expected = 1;
  for (auto& [number, names] : books) {
    if (number != expected) {
      throw source.Fail(names.lineNumber, "book " + std::to_string(number) + " follows a gap: book " +
                                              std::to_string(expected) + " has no names");
    }
    language.shortNames.push_back(std::move(names.shortName));
    language.fullNames.push_back(std::move(names.fullName));
    ++expected;
  }

  const std::vector<std::string> english = EnglishMessages();
  // Collects all missing numbers before failing, so one run reports the whole list, such as
  // "messages missing: 3, 17".
  std::string absent;
  for (int n = 0; n < kMessageCount; ++n) {
    const auto it = messages.find(n);
    if (it != messages.end()) {
      language.messages.push_back(std::move(it->second.first));
    } else if (missing == MissingMessages::kEnglishDefault) {
      // Filling the hole in place keeps each message at the index equal to its number.
      language.messages.push_back(english[size_t(n)]);
    } else {
      if (!absent.empty()) absent += ", ";
      absent += std::to_string(n);
    }
  }
  if (!absent.empty()) {
    throw VblError::Corruption(source.FileName(), "messages missing: " + absent);
  }
  return language;
}

// Keeps the names in source order and does not look for repeats.
std::vector<std::string> ReadRecognitionSource(const SourceLines& source, TextEncoder& encoder) {
  std::vector<std::string> names;
  for (const SourceLine& line : source.Lines()) {
    // Only comments are skipped here. An empty line goes on to the check below and is refused as
    // an empty book name, unlike in the language source.
    if (!line.text.empty() && line.text.front() == '#') continue;
    names.push_back(CheckedString(source, line, encoder, "book name", line.text,
                                  kMaxSectionStringLength, false));
  }
  if (names.empty()) throw VblError::Corruption(source.FileName(), "no book names given");
  return names;
}

}  // namespace vbl
