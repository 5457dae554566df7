/*
 * Looks texts up by number and turns code page bytes into QStrings, with FromBytes and ToBytes as
 * the only two conversions.
 */
#include "ui/app/uitext.h"

#include "core/lang/messagetable.h"
#include "core/refs/formatreference.h"

namespace vbl::ui {

QString UiText::Message(int n) const {
  if (m_data.languages.ActiveIndex() >= 0) return FromBytes(m_data.languages.Message(n));
  const auto table = MessageTable();
  // The sign test comes before the cast to size_t; with a table of 200 entries, n = 199 is the
  // last hit and n = 200 gives "#200".
  if (n >= 0 && size_t(n) < table.size()) return FromBytes(table[size_t(n)].english);
  return QStringLiteral("#%1").arg(n);
}

QString UiText::BookName(int book) const { return FromBytes(m_data.languages.FullBookName(book)); }

QString UiText::Reference(int mapNumber, int verseNumber) const {
  if (!m_data.maps.Has(mapNumber) || m_data.maps.Map(mapNumber).VerseCount() == 0) return {};
  return FromBytes(FormatReference(verseNumber, m_data.maps.Map(mapNumber), m_data.languages, false));
}

QString UiText::FromBytes(std::string_view bytes) const {
  return QString::fromStdString(m_data.codePage.ToUtf8(bytes));
}

std::string UiText::ToBytes(const QString& text) const { return m_data.codePage.FromUtf8(text.toStdString()); }

}  // namespace vbl::ui
