// Start-up on data directories that cannot be used: a clear message naming
// the directory, exit code 1, no crash; and a normal start on good data.
#include <QApplication>
#include <QTest>

#include "ui/app/commandguard.h"
#include "ui/app/programentry.h"
#include "ui/support/datadirfixture.h"

namespace vbl::ui {

// The error box is replaced by a function that collects the texts, so a failing start does not
// wait for someone to close a box and the test can read what would have been shown.
class ProgramEntryTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_messages.clear();
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  // The replacement captures this object, so it is taken out again after every test, also after a
  // failed one.
  void cleanup() { SetErrorBoxForTests({}); }

  // The second column is a piece of text the message must contain, in upper or lower case, so that
  // it names the cause as well as the directory.
  void unusableDataDirectoryEndsWithAMessage_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty directory") << "empty" << "language";
    QTest::newRow("missing directory") << "missing" << "does not exist";
    QTest::newRow("no language file") << "no-language" << "language";
    QTest::newRow("no verses0.map") << "no-map" << "verses0.map";
    QTest::newRow("verses0.map malformed") << "bad-map" << "verses0.map";
    QTest::newRow("language file truncated") << "bad-language" << "language";
  }
  // Starts from a directory that would load and spoils one thing in it, so the failure can only
  // come from that damage.
  void unusableDataDirectoryEndsWithAMessage() {
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    std::filesystem::path dir = fixture.Path();
    if (damage == "empty") {
      for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove(entry.path());
    } else if (damage == "missing") {
      // A subdirectory that is never created.
      dir /= "nowhere";
    } else if (damage == "no-language") {
      // Both language files have to go, since one good file would be enough to start.
      std::filesystem::remove(dir / "english.lng");
      std::filesystem::remove(dir / "espanol.lng");
    } else if (damage == "no-map") {
      std::filesystem::remove(dir / "verses0.map");
      std::filesystem::remove(dir / "verses1.map");
    } else if (damage == "bad-map") {
      fixture.Dir().Write("verses0.map", std::string("\1\1\1\1\1", 5));
    } else if (damage == "bad-language") {
      // The other language is removed so that the truncated file is the only one left.
      std::filesystem::remove(dir / "espanol.lng");
      fixture.Dir().Write("english.lng", "Eng");
    }

    QCOMPARE(RunProgram(dir, false), 1);
    // Exactly one message: the failure must not be reported a second time on the way out.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages[0].contains(QString::fromStdString(dir.string())), qPrintable(m_messages[0]));
    QVERIFY2(m_messages[0].contains(reason, Qt::CaseInsensitive), qPrintable(m_messages[0]));
    // A wait cursor set during the load must be taken back on the failure path too.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void goodDataDirectoryStartsWithoutError() {
    test::DataDirFixture fixture;
    fixture.AddAlphaAndBeta();
    QCOMPARE(RunProgram(fixture.Path(), false), 0);
    QVERIFY(m_messages.isEmpty());
  }

 private:
  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::ProgramEntryTest)
#include "programentry_test.moc"
