// The text window's reference box on the bundled data directory reads every
// reference of the table that `vbl show` is tested against as the same verse
// (tests/support/typedreferences.tsv): typed into the box of a window of the
// row's version, Enter lands the window on the row's verse.
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <filesystem>

#include "core/base/datadirectory.h"
#include "core/refs/formatreference.h"
#include "support/tempdir.h"
#include "textwindowfixture.h"
#include "ui/app/loadingsequence.h"
#include "ui/views/referencefield.h"

using vbl::test::TempDir;
using vbl::test::TestFrame;

namespace vbl::ui {

class ReferenceBoxTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    DataLocations locations = DataLocations::Portable(std::filesystem::path(VBL_DATA_DIR));
    // The settings go elsewhere: the bundled directory stays as built.
    locations.configDir = m_config.Path();
    locations.portable = false;
    LoadProgramData(m_data, locations, nullptr, nullptr);
  }

  void readsTheTypedReferencesAsVblShow_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QFile table(QStringLiteral(VBL_TYPED_REFERENCES));
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!table.atEnd()) {
      const QString line = QString::fromUtf8(table.readLine()).chopped(1);
      if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
      const QStringList fields = line.split(QLatin1Char('\t'));
      QCOMPARE(fields.size(), 3);
      QTest::newRow(qPrintable(fields[0] + QLatin1Char(' ') + fields[1])) << fields[0] << fields[1] << fields[2];
      ++rows;
    }
    QVERIFY(rows > 0);
  }

  void readsTheTypedReferencesAsVblShow() {
    QFETCH(QString, version);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    int slot = -1;
    for (size_t s = 0; s < m_data.versions.size(); ++s) {
      if (QString::fromStdString(m_data.versions[s]->Abbreviation()) == version) slot = int(s);
    }
    QVERIFY(slot >= 0);
    TestFrame frame;
    // Start far from every verse of the table, and with the current verse
    // elsewhere too.
    m_data.currentVerse = 0;
    TextWindow* window = frame.Open(m_data, slot, 0);
    window->ReferenceBox()->Activate();
    QLineEdit* edit = window->ReferenceBox()->Edit();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(window->ReferenceBox()->Message(), QString());
    const VerseMap& map = m_data.maps.Map(m_data.versions[size_t(slot)]->MapNumber());
    QCOMPARE(QString::fromStdString(
                 m_data.codePage.ToUtf8(FormatReference(window->Position(), map, m_data.languages, false))),
             expected);
  }

 private:
  TempDir m_config;
  ProgramData m_data;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::ReferenceBoxTest)
#include "referencebox_test.moc"
