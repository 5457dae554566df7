// The Search range dialog on a real X server, clicked with the mouse as a
// user clicks it, on the bundled King James Version: a click on a book keeps
// the list where it is, and a double click after "Entire" makes the range
// the book double-clicked.
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "core/app/dataloader.h"
#include "core/app/programdata.h"
#include "ui/search/searchrangedialog.h"
#include "xserver/realx.h"

namespace vbl::ui {
namespace {

// Clicks the left button `count` times on item `row` of `list`.
bool ClickBook(QListWidget& list, int row, int count) {
  const QPoint at = list.viewport()->mapToGlobal(list.visualItemRect(list.item(row)).center());
  return test::Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                        QString::number(at.y()), QStringLiteral("click"), QStringLiteral("--repeat"),
                        QString::number(count), QStringLiteral("--delay"), QStringLiteral("60"),
                        QStringLiteral("1")});
}

}  // namespace

class SearchRangeRealXTest final : public QObject {
  Q_OBJECT

 private slots:
  void clicksKeepTheListsWhereTheyAre() {
    const test::BundledDataDir dir({"kjv.dat"});
    ProgramData data;
    LoadDataDirectory(data, dir.Path());
    QVERIFY(!data.versions.empty());
    SearchRangeDialog range(data);
    range.SetVersion(0);
    range.show();
    QVERIFY(test::ActivateForInput(range));

    // "Entire": "To" shows the end of the books. A click on a book above the
    // last one picks it and leaves the list there.
    range.ChooseEntireBible();
    QScrollBar* bar = range.toList->verticalScrollBar();
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);
    const int book = range.toList->count() - 4;
    QVERIFY(range.toList->viewport()->rect().contains(range.toList->visualItemRect(range.toList->item(book))));
    QVERIFY(ClickBook(*range.toList, book, 1));
    QTRY_COMPARE(range.Range().LastBook(), book);
    QCOMPARE(bar->value(), scrolled);

    // A click in "From" further down the list: it stays at the top.
    QVERIFY(ClickBook(*range.fromList, 5, 1));
    QTRY_COMPARE(range.Range().FirstBook(), 5);
    QCOMPARE(range.fromList->verticalScrollBar()->value(), 0);

    // A double click after "Entire": the range is that one book.
    range.ChooseEntireBible();
    QVERIFY(ClickBook(*range.toList, book, 2));
    QTRY_COMPARE(range.Range().FirstBook(), book);
    QCOMPARE(range.Range().LastBook(), book);
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::SearchRangeRealXTest)
#include "searchrange_xtest.moc"
