// UiText's conversion of code-page bytes to Unicode: runs of ASCII are
// widened whole and scanned a block at a time, so a byte above 0x7F must
// convert the same wherever it stands in a block and at the ends.
#include <QTest>

#include "core/app/programdata.h"
#include "ui/app/uitext.h"

namespace vbl::ui {

class UiTextTest final : public QObject {
  Q_OBJECT

 private slots:
  void bytesAboveAsciiConvertWhereverTheyStand() {
    const ProgramData data;  // code page 1252
    const UiText text(data);
    const std::string ascii = "In the beginning God created the heaven and the earth.";
    const struct {
      char byte;
      QChar expected;
    } highs[] = {{'\x92', QChar(0x2019)}, {'\xE9', QChar(0xE9)}, {'\x80', QChar(0x20AC)}};
    for (const auto& high : highs) {
      for (size_t at = 0; at <= ascii.size(); ++at) {
        std::string bytes = ascii;
        bytes.insert(at, 1, high.byte);
        QString expected = QString::fromLatin1(ascii.data(), qsizetype(ascii.size()));
        expected.insert(qsizetype(at), high.expected);
        QCOMPARE(text.FromBytes(bytes), expected);
      }
    }
    QCOMPARE(text.FromBytes(std::string(40, '\xE9')), QString(40, QChar(0xE9)));
    QCOMPARE(text.FromBytes(""), QString());
  }

  void storedTextFollowsItsFilesEncoding() {
    const ProgramData data;
    const UiText text(data);
    const std::string stored = "caf\xC3\xA9 \xE2\x80\x99";  // UTF-8 bytes
    QCOMPARE(text.FromStored(stored, TextCodec(TextEncoding::kUtf8, data.codePage)),
             QString::fromUtf8("caf\xC3\xA9 \xE2\x80\x99"));
    QCOMPARE(text.FromStored(stored, TextCodec(TextEncoding::kCodePage, data.codePage)),
             QString::fromUtf8("caf\xC3\x83\xC2\xA9 \xC3\xA2\xE2\x82\xAC\xE2\x84\xA2"));
  }
};

}  // namespace vbl::ui

QTEST_GUILESS_MAIN(vbl::ui::UiTextTest)
#include "uitext_test.moc"
