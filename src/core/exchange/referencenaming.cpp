/*
 * Turns verse numbers of a map into reference text and back. Verse tries the text as an OSIS
 * reference first and as a typed one second. Both ways of reading end in VerseIfPresent, so a
 * number is returned after its book, chapter and verse were checked against the map.
 */
#include "core/exchange/referencenaming.h"

#include <charconv>

#include "core/import/booktable.h"
#include "core/refs/formatreference.h"
#include "core/refs/typedreference.h"

namespace vbl {
namespace {

std::optional<int> VerseIfPresent(const VerseMap& map, int book, int chapter, int verse) {
  if (book < 1 || chapter < 1 || verse < 1 || verse > map.VerseCountOf(book, chapter)) return std::nullopt;
  return map.VerseNumberOf(book, chapter, verse);
}

// The whole text must be the number: "16" is read, "16a" and an empty text are refused. A minus
// sign passes here and is stopped by the lower bounds in VerseIfPresent.
bool ReadNumber(std::string_view text, int& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string ReferenceNaming::Name(const VerseMap& map, int verse) const {
  return m_codePage->ToUtf8(FormatReference(verse, map, *m_languages, false));
}

std::optional<int> ReferenceNaming::Verse(const VerseMap& map, std::string_view reference) const {
  if (const auto osis = VerseOfOsisRef(map, reference)) return osis;
  size_t replaced = 0;
  // A character replaced by '?' would change the book name, so a single replacement refuses the
  // reference.
  const std::string bytes = m_codePage->FromUtf8(reference, '?', &replaced);
  if (replaced > 0) return std::nullopt;
  const auto typed = SplitTypedReference(bytes, *m_languages, *m_codePage);
  if (!typed || typed->book == 0 || typed->more || typed->chapter.empty()) return std::nullopt;
  const TypedVerse at = TypedVerseIn(*typed, map, typed->book);
  // Without a verse, the reference is complete just in a one-chapter book: "Jude 5" can pass,
  // "John 3" cannot.
  if (typed->verse.empty() && map.ChapterCount(at.book) != 1) return std::nullopt;
  return VerseIfPresent(map, at.book, at.chapter, at.verse);
}

std::string ReferenceNaming::OsisRef(const VerseMap& map, int verse) {
  const VerseRef ref = map.VerseRefAt(verse);
  // The table ends at 90, and TableBookName must not be asked beyond it; book 91 becomes "Book91".
  const std::string book = ref.book <= TableBookCount() ? std::string(TableBookName(ref.book))
                                                        : "Book" + std::to_string(ref.book);
  return book + "." + std::to_string(ref.chapter) + "." + std::to_string(ref.verse);
}

std::optional<int> ReferenceNaming::VerseOfOsisRef(const VerseMap& map, std::string_view osisRef) {
  const size_t first = osisRef.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const size_t second = osisRef.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  // "John.3.16" has its dots at 4 and 6, which gives "John", "3" and "16". A third dot stays in
  // the verse part, where ReadNumber refuses it.
  const auto book = TableBookNumber(osisRef.substr(0, first));
  int chapter = 0, verse = 0;
  if (!book || !ReadNumber(osisRef.substr(first + 1, second - first - 1), chapter) ||
      !ReadNumber(osisRef.substr(second + 1), verse)) {
    return std::nullopt;
  }
  return VerseIfPresent(map, *book, chapter, verse);
}

}  // namespace vbl
