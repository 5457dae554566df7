// ReferenceNaming writes and reads the verse references of exported notes and
// marks: "John 3:16" with the active language's full book names, as `vbl
// show` and the reference box read them, and OSIS references ("John.3.16")
// for OSIS files. Reading is strict: a reference names one verse the map
// has, or it is not read (an import counts it as one it could not map).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/codepage.h"
#include "core/lang/languages.h"
#include "core/maps/versemap.h"

namespace vbl {

class ReferenceNaming final {
 public:
  // Both must outlive the naming.
  ReferenceNaming(const Languages& languages, const CodePage& codePage)
      : m_languages(&languages), m_codePage(&codePage) {}

  // The UTF-8 reference of `verse` of `map`: full book name, chapter:verse.
  std::string Name(const VerseMap& map, int verse) const;
  // The verse of `map` that the UTF-8 `reference` names (any book name a
  // typed reference takes, also an OSIS reference); nothing unless it names
  // book, chapter and verse (or a verse of a one-chapter book) that `map` has.
  std::optional<int> Verse(const VerseMap& map, std::string_view reference) const;

  // "Book.Chapter.Verse" with the book's OSIS name.
  static std::string OsisRef(const VerseMap& map, int verse);
  // The verse of `map` an OSIS reference names ("Gen.1.1"), or nothing.
  static std::optional<int> VerseOfOsisRef(const VerseMap& map, std::string_view osisRef);

 private:
  const Languages* m_languages;
  const CodePage* m_codePage;
};

}  // namespace vbl
