// The Search range dialog: the book lists of a version, the testament
// buttons on versions with all, only the Old or only the New Testament, the
// lists keeping "To" at or after "From", single-book choices and closing.
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "ui/search/searchdatafixture.h"
#include "ui/search/searchrangedialog.h"

namespace vbl::ui {
namespace {

// 70 books of two verses: 0..38 the Old Testament, 39..65 the New, 66..69
// the books after them.
constexpr int kBooks = 70;

std::vector<std::string> Verses(int count) {
  std::vector<std::string> verses;
  for (int i = 0; i < count; ++i) verses.push_back("verse " + std::to_string(i));
  return verses;
}

}  // namespace

class SearchRangeDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_fixture = std::make_unique<test::SearchDataFixture>(test::UniformBooks(kBooks, 2));
    m_fixture->AddVersion("all.dat", "ALL", "All Books", 0, Verses(2 * kBooks));
    m_fixture->AddVersion("nt.dat", "NTO", "New Testament Only", 2 * 39, Verses(2 * 27));
    m_fixture->AddVersion("ot.dat", "OTO", "Old Testament Only", 0, Verses(2 * 39));
    m_data = m_fixture->Load();
    QCOMPARE(m_data->versions.size(), size_t(3));
  }
  void cleanup() {
    m_data.reset();
    m_fixture.reset();
  }

  void listsTheVersionsBooksAndStartsWithTheWholeVersion() {
    SearchRangeDialog range(*m_data);
    QCOMPARE(range.windowTitle(), QString("Search Range"));
    range.SetVersion(Slot("NTO"));
    QCOMPARE(range.fromList->count(), 27);
    QCOMPARE(range.toList->count(), 27);
    QCOMPARE(range.fromList->item(0)->text(), QString("Book 40"));
    QCOMPARE(range.fromList->currentRow(), 0);
    QCOMPARE(range.toList->currentRow(), 26);
    QCOMPARE(range.Range().FirstBook(), 39);
    QCOMPARE(range.Range().LastBook(), 65);
    QCOMPARE(range.FromText(), QString("Book 40"));
    QCOMPARE(range.ToText(), QString("Book 66"));
  }

  void buttonsSelectTestaments_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("all Old") << "ALL" << "oldTestamentButton" << 0 << 38;
    QTest::newRow("all New") << "ALL" << "newTestamentButton" << 39 << 65;
    QTest::newRow("all Apocrypha") << "ALL" << "apocryphaButton" << 66 << 69;
    QTest::newRow("all Entire") << "ALL" << "entireBibleButton" << 0 << 69;
    // 38 - 39 is no position: the first book alone.
    QTest::newRow("NT-only Old") << "NTO" << "oldTestamentButton" << 39 << 39;
    QTest::newRow("NT-only New") << "NTO" << "newTestamentButton" << 39 << 65;
    // 66 - 39 is past the list: the first item, to the last.
    QTest::newRow("NT-only Apocrypha") << "NTO" << "apocryphaButton" << 39 << 65;
    // 39 and 65 are beyond a list of 39 books.
    QTest::newRow("OT-only New") << "OTO" << "newTestamentButton" << 0 << 0;
    QTest::newRow("OT-only Old") << "OTO" << "oldTestamentButton" << 0 << 38;
  }
  void buttonsSelectTestaments() {
    QFETCH(QString, version);
    QFETCH(QString, button);
    QFETCH(int, first);
    QFETCH(int, last);
    SearchRangeDialog range(*m_data);
    range.SetVersion(Slot(version));
    range.show();
    QTest::mouseClick(range.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(range.Range().FirstBook(), first);
    QCOMPARE(range.Range().LastBook(), last);
    const int f = range.Range().FirstBookOfVersion();
    QCOMPARE(range.fromList->currentRow(), first - f);
    QCOMPARE(range.toList->currentRow(), last - f);
    QCOMPARE(range.FromText(), QString("Book %1").arg(first + 1));
    QCOMPARE(range.ToText(), QString("Book %1").arg(last + 1));
  }

  void theLastBookNeverComesBeforeTheFirst() {
    SearchRangeDialog range(*m_data);
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    range.fromList->setCurrentRow(10);
    range.toList->setCurrentRow(20);
    QCOMPARE(range.Range().FirstBook(), 10);
    QCOMPARE(range.Range().LastBook(), 20);
    // "To" before "From" moves "From" to it.
    range.toList->setCurrentRow(5);
    QCOMPARE(range.fromList->currentRow(), 5);
    QCOMPARE(range.Range().FirstBook(), 5);
    // "From" after "To" moves "To" to it.
    range.fromList->setCurrentRow(30);
    QCOMPARE(range.toList->currentRow(), 30);
    QCOMPARE(range.Range().LastBook(), 30);
  }

  void doubleClickOrSpaceMakesASingleBookRange() {
    SearchRangeDialog range(*m_data);
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    // Space in "From" on book 12.
    range.fromList->setCurrentRow(12);
    range.fromList->setFocus();
    QTest::keyClick(range.fromList, Qt::Key_Space);
    QCOMPARE(range.Range().FirstBook(), 12);
    QCOMPARE(range.Range().LastBook(), 12);
    // A double click in "To" on book 40: "From" follows it.
    range.ChooseEntireBible();
    QListWidgetItem* item = range.toList->item(40);
    range.toList->scrollToItem(item);
    const QPoint at = range.toList->visualItemRect(item).center();
    QTest::mouseClick(range.toList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(range.toList->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(range.Range().FirstBook(), 40);
    QCOMPARE(range.Range().LastBook(), 40);
  }

  void aClickKeepsTheListWhereItIs() {
    SearchRangeDialog range(*m_data);
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    // After "Entire" the "To" list shows its end; a click on a book above
    // the last one leaves it there and picks that book.
    range.ChooseEntireBible();
    QScrollBar* bar = range.toList->verticalScrollBar();
    QVERIFY(bar->value() > 0);
    const int scrolled = bar->value();
    QListWidgetItem* item = range.toList->item(kBooks - 3);
    const QPoint at = range.toList->visualItemRect(item).center();
    QVERIFY(range.toList->viewport()->rect().contains(at));
    QTest::mouseClick(range.toList->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(range.Range().LastBook(), kBooks - 3);
    // A click in "From" on a book further down does not scroll it either.
    QListWidgetItem* from = range.fromList->item(4);
    QTest::mouseClick(range.fromList->viewport(), Qt::LeftButton, {}, range.fromList->visualItemRect(from).center());
    QCOMPARE(range.fromList->verticalScrollBar()->value(), 0);
    QCOMPARE(range.Range().FirstBook(), 4);
    // A double click after "Entire" makes the range the book clicked.
    range.ChooseEntireBible();
    QTest::mouseDClick(range.toList->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(range.Range().FirstBook(), kBooks - 3);
    QCOMPARE(range.Range().LastBook(), kBooks - 3);
    // The buttons scroll the lists again.
    range.ChooseNewTestament();
    QCOMPARE(range.fromList->verticalScrollBar()->value(), 39);
  }

  void everyWayOfClosingAppliesTheSelectionAndTellsTheFinder() {
    SearchRangeDialog range(*m_data);
    int closed = 0;
    range.SetClosedHandler([&closed] { ++closed; });
    // OK, Escape and the close box.
    range.show();
    range.ChooseNewTestament();
    QTest::mouseClick(range.okButton, Qt::LeftButton);
    QVERIFY(!range.isVisible());
    range.show();
    QTest::keyClick(&range, Qt::Key_Escape);
    QVERIFY(!range.isVisible());
    range.show();
    range.close();
    QCOMPARE(closed, 3);
    QCOMPARE(range.Range().FirstBook(), 39);
    QCOMPARE(range.Range().LastBook(), 65);
  }

  void anotherVersionResetsTheRangeToTheWholeVersion() {
    SearchRangeDialog range(*m_data);
    range.ChooseNewTestament();
    range.SetVersion(Slot("OTO"));
    QCOMPARE(range.Range().FirstBook(), 0);
    QCOMPARE(range.Range().LastBook(), 38);
    QCOMPARE(range.fromList->count(), 39);
  }

  void widthIsFixedAndHeightHasAFloor() {
    SearchRangeDialog range(*m_data);
    QCOMPARE(range.minimumWidth(), 288);
    QCOMPARE(range.maximumWidth(), 288);
    QCOMPARE(range.minimumHeight(), 135);
    QCOMPARE(range.size(), QSize(288, 343));
  }

 private:
  int Slot(const QString& abbreviation) const {
    for (size_t i = 0; i < m_data->versions.size(); ++i) {
      if (QString::fromStdString(m_data->versions[i]->Abbreviation()) == abbreviation) return int(i);
    }
    qFatal("no version %s", qPrintable(abbreviation));
  }

  std::unique_ptr<test::SearchDataFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::SearchRangeDialogTest)
#include "searchrangedialog_test.moc"
