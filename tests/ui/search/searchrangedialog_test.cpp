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
    QCOMPARE(range.LB1->count(), 27);
    QCOMPARE(range.LB2->count(), 27);
    QCOMPARE(range.LB1->item(0)->text(), QString("Book 40"));
    QCOMPARE(range.LB1->currentRow(), 0);
    QCOMPARE(range.LB2->currentRow(), 26);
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
    QTest::newRow("all Old") << "ALL" << "Button2" << 0 << 38;
    QTest::newRow("all New") << "ALL" << "Button3" << 39 << 65;
    QTest::newRow("all Apocrypha") << "ALL" << "Button4" << 66 << 69;
    QTest::newRow("all Entire") << "ALL" << "Button5" << 0 << 69;
    // 38 - 39 is no position: the first book alone.
    QTest::newRow("NT-only Old") << "NTO" << "Button2" << 39 << 39;
    QTest::newRow("NT-only New") << "NTO" << "Button3" << 39 << 65;
    // 66 - 39 is past the list: the first item, to the last.
    QTest::newRow("NT-only Apocrypha") << "NTO" << "Button4" << 39 << 65;
    // 39 and 65 are beyond a list of 39 books.
    QTest::newRow("OT-only New") << "OTO" << "Button3" << 0 << 0;
    QTest::newRow("OT-only Old") << "OTO" << "Button2" << 0 << 38;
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
    QCOMPARE(range.LB1->currentRow(), first - f);
    QCOMPARE(range.LB2->currentRow(), last - f);
    QCOMPARE(range.FromText(), QString("Book %1").arg(first + 1));
    QCOMPARE(range.ToText(), QString("Book %1").arg(last + 1));
  }

  void theLastBookNeverComesBeforeTheFirst() {
    SearchRangeDialog range(*m_data);
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    range.LB1->setCurrentRow(10);
    range.LB2->setCurrentRow(20);
    QCOMPARE(range.Range().FirstBook(), 10);
    QCOMPARE(range.Range().LastBook(), 20);
    // "To" before "From" moves "From" to it.
    range.LB2->setCurrentRow(5);
    QCOMPARE(range.LB1->currentRow(), 5);
    QCOMPARE(range.Range().FirstBook(), 5);
    // "From" after "To" moves "To" to it.
    range.LB1->setCurrentRow(30);
    QCOMPARE(range.LB2->currentRow(), 30);
    QCOMPARE(range.Range().LastBook(), 30);
  }

  void doubleClickOrSpaceMakesASingleBookRange() {
    SearchRangeDialog range(*m_data);
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    // Space in "From" on book 12.
    range.LB1->setCurrentRow(12);
    range.LB1->setFocus();
    QTest::keyClick(range.LB1, Qt::Key_Space);
    QCOMPARE(range.Range().FirstBook(), 12);
    QCOMPARE(range.Range().LastBook(), 12);
    // A double click in "To" on book 40: "From" follows it.
    range.Button5Click();
    QListWidgetItem* item = range.LB2->item(40);
    range.LB2->scrollToItem(item);
    const QPoint at = range.LB2->visualItemRect(item).center();
    QTest::mouseClick(range.LB2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(range.LB2->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(range.Range().FirstBook(), 40);
    QCOMPARE(range.Range().LastBook(), 40);
  }

  void aClickKeepsTheListWhereItIs() {
    SearchRangeDialog range(*m_data);
    range.show();
    QVERIFY(QTest::qWaitForWindowExposed(&range));
    // After "Entire" the "To" list shows its end; a click on a book above
    // the last one leaves it there and picks that book.
    range.Button5Click();
    QScrollBar* bar = range.LB2->verticalScrollBar();
    QVERIFY(bar->value() > 0);
    const int scrolled = bar->value();
    QListWidgetItem* item = range.LB2->item(kBooks - 3);
    const QPoint at = range.LB2->visualItemRect(item).center();
    QVERIFY(range.LB2->viewport()->rect().contains(at));
    QTest::mouseClick(range.LB2->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(range.Range().LastBook(), kBooks - 3);
    // A click in "From" on a book further down does not scroll it either.
    QListWidgetItem* from = range.LB1->item(4);
    QTest::mouseClick(range.LB1->viewport(), Qt::LeftButton, {}, range.LB1->visualItemRect(from).center());
    QCOMPARE(range.LB1->verticalScrollBar()->value(), 0);
    QCOMPARE(range.Range().FirstBook(), 4);
    // A double click after "Entire" makes the range the book clicked.
    range.Button5Click();
    QTest::mouseDClick(range.LB2->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(range.Range().FirstBook(), kBooks - 3);
    QCOMPARE(range.Range().LastBook(), kBooks - 3);
    // The buttons scroll the lists again.
    range.Button3Click();
    QCOMPARE(range.LB1->verticalScrollBar()->value(), 39);
  }

  void everyWayOfClosingAppliesTheSelectionAndTellsTheFinder() {
    SearchRangeDialog range(*m_data);
    int closed = 0;
    range.SetClosedHandler([&closed] { ++closed; });
    // OK, Escape and the close box.
    range.show();
    range.Button3Click();
    QTest::mouseClick(range.Button1, Qt::LeftButton);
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
    range.Button3Click();
    range.SetVersion(Slot("OTO"));
    QCOMPARE(range.Range().FirstBook(), 0);
    QCOMPARE(range.Range().LastBook(), 38);
    QCOMPARE(range.LB1->count(), 39);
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
