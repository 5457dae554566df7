// UiText is the one place where the forms get their texts: message n of the
// active language, book names and references, all converted from the code
// page to Unicode here at the UI edge. Before a language is active (forms
// built in tests without a language file) the English texts of the message
// table stand in.
#pragma once

#include <QString>
#include <string_view>

#include "core/app/programdata.h"
#include "core/base/textcodec.h"

namespace vbl::ui {

class UiText final {
 public:
  explicit UiText(const ProgramData& data) : m_data(data) {}

  // Message n of the active language; "#n" when it has no such message.
  QString Message(int n) const;
  // The full name of book `book` (1-based); "Book n" when there is none.
  QString BookName(int book) const;
  // The reference of `verseNumber` in map `mapNumber` with full book names;
  // empty when there is no such map.
  QString Reference(int mapNumber, int verseNumber) const;
  // Code page bytes as Unicode.
  QString FromBytes(std::string_view bytes) const;
  // Text stored in a file of `codec`'s kind as Unicode.
  QString FromStored(std::string_view stored, const TextCodec& codec) const;
  // Unicode as code page bytes (characters the code page lacks become "?").
  std::string ToBytes(const QString& text) const;

 private:
  const ProgramData& m_data;
};

}  // namespace vbl::ui
