// UiText is the one place where the forms get their texts: message n of the
// active language, book names and references, all converted from the code
// page to Unicode here at the UI edge. Until a language file is active the
// English texts of the forms stand in, so a language switch changes nothing
// but what this class reads.
#pragma once

#include <QString>
#include <string_view>

#include "core/app/programdata.h"

namespace vbl::ui {

class UiText final {
 public:
  explicit UiText(const ProgramData& data) : m_data(data) {}

  // Message n of the active language; "#n" when it has no such message.
  QString Message(int n) const;
  // The full name of book `book` (1-based); "Book n" when there is none.
  QString BookName(int book) const;
  // "Book chapter:verse" of `verseNumber` in map `mapNumber`, full book names.
  // REQUIRES: the map exists; the verse is clamped into it.
  QString Reference(int mapNumber, int verseNumber) const;
  // Code page bytes as Unicode.
  QString FromBytes(std::string_view bytes) const;

 private:
  const ProgramData& m_data;
};

}  // namespace vbl::ui
