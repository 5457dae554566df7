#include "ui/app/uitext.h"

#include <cstring>

#include "core/lang/messagetable.h"
#include "core/refs/formatreference.h"

namespace vbl::ui {
namespace {

// Code-page bytes straight into UTF-16, not through UTF-8: a whole Bible
// for the clipboard is converted once instead of twice. Bytes below 0x80
// stand for themselves in every code page (widened whole by fromLatin1; the
// scan for the others goes 32 bytes at a time), the others are looked up.
QString FromCodePage(std::string_view bytes, const CodePage& codePage) {
  constexpr uint64_t kHighBits = 0x8080808080808080u;
  constexpr size_t kBlock = 32;
  QString text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
  QChar* const chars = text.data();
  for (size_t at = 0; at < bytes.size();) {
    if (at + kBlock <= bytes.size()) {
      uint64_t words[kBlock / 8];
      std::memcpy(words, bytes.data() + at, kBlock);
      if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0) {
        at += kBlock;
        continue;
      }
    }
    const auto byte = uint8_t(bytes[at]);
    if (byte >= 0x80) {
      const char32_t c = codePage.ToUnicode(byte);
      if (c > 0xFFFF) return QString::fromStdString(codePage.ToUtf8(bytes));
      chars[at] = QChar(char16_t(c));
    }
    ++at;
  }
  return text;
}

}  // namespace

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

QString UiText::FromBytes(std::string_view bytes) const { return FromCodePage(bytes, m_data.codePage); }

QString UiText::FromStored(std::string_view stored, const TextCodec& codec) const {
  return codec.IsUtf8() ? QString::fromStdString(codec.ToUtf8(stored)) : FromCodePage(stored, codec.Page());
}

std::string UiText::ToBytes(const QString& text) const { return m_data.codePage.FromUtf8(text.toStdString()); }

}  // namespace vbl::ui
