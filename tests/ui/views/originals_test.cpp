// The bundled Greek New Testament and Hebrew Bible in text windows: a
// synchronised KJV window stays on the same words where the Hebrew numbers
// its verses otherwise, each shows in the font that holds its script, and the
// font the user chooses for a version in the Options dialog takes over.
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <filesystem>

#include "core/base/datadirectory.h"
#include "support/tempdir.h"
#include "textwindowfixture.h"
#include "ui/app/loadingsequence.h"
#include "ui/app/moduledisplay.h"
#include "ui/app/uitext.h"
#include "ui/frame/modulefontsbox.h"
#include "ui/views/richtextview.h"

using vbl::test::TempDir;
using vbl::test::TestFrame;

namespace vbl::ui {

namespace {

// The family of the verse text of the pane's first verse (after its marker).
QString VerseFontFamily(const TextWindow* window) {
  const QTextBlock block = window->Pane()->document()->begin();
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + int(block.text().indexOf(QChar(0xA0))) + 2);
  return cursor.charFormat().fontFamilies().toStringList().value(0);
}

}  // namespace

class OriginalsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    DataLocations locations = DataLocations::Portable(std::filesystem::path(VBL_DATA_DIR));
    // The settings go elsewhere: the bundled directory stays as built.
    locations.configDir = m_config.Path();
    locations.portable = false;
    LoadProgramData(m_data, locations, nullptr, nullptr);
    QVERIFY(m_data.settings);
  }

  void aSynchronisedKjvWindowStaysOnTheSameVerse_data() {
    QTest::addColumn<QString>("kjv");
    QTest::addColumn<QString>("hebrew");
    QTest::newRow("Malachi 4:1") << "Malachi 4:1" << "Malachi 3:19";
    QTest::newRow("Malachi 4:6") << "Malachi 4:6" << "Malachi 3:24";
    QTest::newRow("Joel 2:28") << "Joel 2:28" << "Joel 3:1";
    QTest::newRow("Joel 3:21") << "Joel 3:21" << "Joel 4:21";
    QTest::newRow("Psalm 3:1, its title") << "Psalms 3:1" << "Psalms 3:1";
    QTest::newRow("Psalm 3:8") << "Psalms 3:8" << "Psalms 3:9";
    QTest::newRow("Genesis 31:55") << "Genesis 31:55" << "Genesis 32:1";
    QTest::newRow("Malachi 3:18, the same") << "Malachi 3:18" << "Malachi 3:18";
  }
  void aSynchronisedKjvWindowStaysOnTheSameVerse() {
    QFETCH(QString, kjv);
    QFETCH(QString, hebrew);
    TestFrame frame;
    frame.books = {};
    for (int b = 1; b <= 66; ++b) frame.books.push_back(UiText(m_data).BookName(b));
    TextWindow* wlc = frame.Open(m_data, Slot("WLC"), 0);
    wlc->ToggleSynchronized();
    TextWindow* english = frame.Open(m_data, Slot("KJV"), 0);
    english->ToggleSynchronized();
    english->SetPosition(VerseOf(0, kjv));
    QCOMPARE(wlc->StatusText(0), hebrew);
    // And back: the Hebrew verse takes the KJV window to its KJV verse.
    english->SetPosition(0);
    frame.Activate(wlc);
    wlc->SetPosition(VerseOf(2, hebrew));
    QCOMPARE(english->StatusText(0), kjv);
  }

  void eachOriginalShowsInTheFontOfItsScript() {
    TestFrame frame;
    TextWindow* greek = frame.Open(m_data, Slot("SBL"), m_data.versions[size_t(Slot("SBL"))]->FirstVerseNumber());
    TextWindow* hebrew = frame.Open(m_data, Slot("WLC"), 0);
    TextWindow* english = frame.Open(m_data, Slot("KJV"), 0);
    QCOMPARE(VerseFontFamily(greek), QStringLiteral("Gentium Plus"));
    QCOMPARE(VerseFontFamily(hebrew), QStringLiteral("Ezra SIL"));
    QCOMPARE(VerseFontFamily(english), QStringLiteral("Liberation Serif"));
    QCOMPARE(hebrew->Pane()->document()->begin().textDirection(), Qt::RightToLeft);
    QCOMPARE(greek->Pane()->document()->begin().textDirection(), Qt::LeftToRight);
  }

  void theOptionsListShowsEachVersionsFontAndTakesAChoice() {
    ModuleFontsBox box(m_data, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.fontList->count(), int(m_data.versions.size()));
    const int wlc = Slot("WLC");
    QCOMPARE(box.fontList->item(Slot("SBL"))->text(), QStringLiteral("SBL: Gentium Plus"));
    QCOMPARE(box.fontList->item(wlc)->text(), QStringLiteral("WLC: Ezra SIL"));
    QCOMPARE(box.fontList->item(Slot("KJV"))->text(), QStringLiteral("KJV: the Bible font"));

    TestFrame frame;
    TextWindow* hebrew = frame.Open(m_data, wlc, 0);
    QObject::connect(&box, &ModuleFontsBox::FontsChanged, hebrew, [hebrew] { hebrew->Render(); });
    box.SetModuleFont(wlc, QStringLiteral("DejaVu Sans"));
    QCOMPARE(box.fontList->item(wlc)->text(), QStringLiteral("WLC: DejaVu Sans"));
    QCOMPARE(m_data.settings->ModuleFont("WLC"), std::string("DejaVu Sans"));
    QCOMPARE(VerseFontFamily(hebrew), QStringLiteral("DejaVu Sans"));
    QCOMPARE(hebrew->Pane()->document()->begin().textDirection(), Qt::RightToLeft);
    // The default button goes back to the font of the script.
    box.fontList->setCurrentRow(wlc);
    QTest::mouseClick(box.defaultButton, Qt::LeftButton);
    QCOMPARE(m_data.settings->ModuleFont("WLC"), std::string());
    QCOMPARE(VerseFontFamily(hebrew), QStringLiteral("Ezra SIL"));
  }

 private:
  int Slot(const std::string& abbreviation) const {
    for (size_t s = 0; s < m_data.versions.size(); ++s) {
      if (m_data.versions[s]->Abbreviation() == abbreviation) return int(s);
    }
    return -1;
  }
  // The verse number of "Book c:v" (a full English name) in map `map`.
  int VerseOf(int map, const QString& reference) const {
    const int space = int(reference.lastIndexOf(QLatin1Char(' ')));
    const QString name = reference.left(space);
    const QStringList cv = reference.mid(space + 1).split(QLatin1Char(':'));
    for (int b = 1; b <= 66; ++b) {
      if (UiText(m_data).BookName(b) == name) {
        return m_data.maps.Map(map).VerseNumberOf(b, cv[0].toInt(), cv[1].toInt());
      }
    }
    return -1;
  }

  TempDir m_config;
  ProgramData m_data;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::OriginalsTest)
#include "originals_test.moc"
