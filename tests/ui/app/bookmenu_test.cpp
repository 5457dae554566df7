// The Go to book menus' builder: one item per book, column breaks before the
// books that start a group, existing captions kept as the count changes.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "ui/app/bookmenu.h"

namespace vbl::ui {
namespace {

// The menu as text: "|" for a column break, "n" for the item of book n+1.
QStringList Shape(const QMenu& menu) {
  QStringList shape;
  for (const QAction* a : menu.actions()) shape << (a->isSeparator() ? QStringLiteral("|") : a->data().toString());
  return shape;
}

QStringList Expected(int count) {
  QStringList shape;
  for (int n = 0; n < count; ++n) {
    if (n == 20 || n == 39 || n == 59 || n == 66 || n == 86 || n == 106) shape << QStringLiteral("|");
    shape << QString::number(n);
  }
  return shape;
}

}  // namespace

class BookMenuTest final : public QObject {
  Q_OBJECT

 private slots:
  void theMenuFollowsTheCountWithItsColumnBreaks() {
    QMenu menu;
    int named = 0;
    const auto name = [&named](int book) {
      ++named;
      return QStringLiteral("Book %1").arg(book);
    };
    struct Case {
      int count;
      int added;
    };
    // Growing adds only the new books; shrinking leaves no break at the end.
    const Case cases[] = {{21, 21}, {66, 45}, {67, 1}, {40, 0}, {39, 0}, {120, 81}, {-4, 0}, {5, 5}};
    for (const Case& c : cases) {
      named = 0;
      const QList<QAction*> added = FillBookMenu(&menu, c.count, name);
      QCOMPARE(Shape(menu), Expected(std::max(0, c.count)));
      QCOMPARE(int(added.size()), c.added);
      QCOMPARE(named, c.added);
    }
    QCOMPARE(menu.actions().constLast()->text(), QStringLiteral("Book 5"));
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::BookMenuTest)
#include "bookmenu_test.moc"
