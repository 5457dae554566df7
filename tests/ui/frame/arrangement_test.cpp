// The geometry of tiling and of "Arrange application".
#include <QTest>

#include "ui/frame/arrangement.h"

namespace vbl::ui {

// Works on plain rectangles, so no window is needed and the results do not depend on the screen.
class ArrangementTest final : public QObject {
  Q_OBJECT

 private slots:
  void evenSplitCoversTheAreaWithoutOverlap_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("vertical");
    // Some counts do not divide the area evenly: 301 pixels in two columns leave one pixel over,
    // and 200 in seven rows leave four.
    for (int count : {1, 2, 3, 7}) {
      QTest::addRow("%d columns", count) << count << true;
      QTest::addRow("%d rows", count) << count << false;
    }
  }
  void evenSplitCoversTheAreaWithoutOverlap() {
    QFETCH(int, count);
    QFETCH(bool, vertical);
    // The area does not start at 0,0, so a split that forgets the origin falls outside it.
    const QRect area(5, 7, 301, 200);
    const std::vector<QRect> cells = EvenSplit(area, count, vertical);
    QCOMPARE(int(cells.size()), count);
    int covered = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      const QRect& c = cells[i];
      QVERIFY(area.contains(c));
      if (vertical) {
        QCOMPARE(c.height(), area.height());
        // Spare pixels must be spread out, at most one to a cell, and not piled onto the last one.
        QVERIFY(std::abs(c.width() - area.width() / count) <= 1);
        covered += c.width();
      } else {
        QCOMPARE(c.width(), area.width());
        QVERIFY(std::abs(c.height() - area.height() / count) <= 1);
        covered += c.height();
      }
      if (i > 0) QVERIFY(!c.intersects(cells[i - 1]));
    }
    // The cells lie inside the area and neighbours do not overlap, so an equal sum means that no
    // gap is left.
    QCOMPARE(covered, vertical ? area.width() : area.height());
  }

  // Side by side columns keep the least width while a grid can give it: the
  // later columns hold one window more.
  void tileCellsMakeAGridRatherThanTooNarrowColumns_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("leastWidth");
    QTest::addColumn<QList<int>>("rowsPerColumn");
    // 1024 / 294 gives three columns. Five windows in three columns are one each with two left
    // over, and these go to the later columns: 1, 2, 2.
    QTest::newRow("five side by side, three fit") << 5 << true << 294 << QList<int>{1, 2, 2};
    QTest::newRow("seven, three fit") << 7 << true << 294 << QList<int>{2, 2, 3};
    QTest::newRow("three fit as they are") << 3 << true << 294 << QList<int>{1, 1, 1};
    // Even one column is narrower than 2000, so the least width is given up and the four windows
    // are stacked.
    QTest::newRow("none would fit: one column") << 4 << true << 2000 << QList<int>{4};
    QTest::newRow("no least width") << 5 << true << 0 << QList<int>{1, 1, 1, 1, 1};
    QTest::newRow("rows stay rows") << 5 << false << 294 << QList<int>{5};
  }
  void tileCellsMakeAGridRatherThanTooNarrowColumns() {
    QFETCH(int, count);
    QFETCH(bool, vertical);
    QFETCH(int, leastWidth);
    QFETCH(QList<int>, rowsPerColumn);
    const QRect area(0, 0, 1024, 694);
    const std::vector<QRect> cells = TileCells(area, count, vertical, leastWidth);
    QCOMPARE(int(cells.size()), count);
    QList<int> rows;
    int covered = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      const QRect& c = cells[i];
      QVERIFY(area.contains(c));
      // In a grid a cell may touch cells other than the one before it, so each pair is compared.
      for (size_t j = 0; j < i; ++j) QVERIFY(!c.intersects(cells[j]));
      covered += c.width() * c.height();
      // A least width wider than the area cannot be kept, so that row is exempt.
      if (vertical && leastWidth <= area.width()) QVERIFY(c.width() >= leastWidth);
      // A new column starts at the top of the area.
      if (vertical && c.top() == area.top()) rows.push_back(0);
      // Counts on the cells coming column by column, each from the top down; the first cell must
      // therefore touch the top or there is no entry to raise.
      if (vertical) ++rows.back();
    }
    // With no overlap and nothing outside, equal areas mean the cells fill the whole area.
    QCOMPARE(covered, area.width() * area.height());
    if (vertical) QCOMPARE(rows, rowsPerColumn);
  }

  void applicationBoundsBesideTheBrowser_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("browserWidth");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("browserHeight");
    // A 30-pixel panel at the bottom of a 1024 x 768 screen.
    QTest::newRow("bottom panel, Browser shown") << QRect(0, 0, 1024, 738) << 230 << QRect(230, 0, 794, 738) << 738;
    QTest::newRow("bottom panel, Browser hidden") << QRect(0, 0, 1024, 738) << 0 << QRect(0, 0, 1024, 738) << 738;
    // The Browser takes the left 200 pixels, so the frame starts at x 200 and keeps 1024 - 200 =
    // 824; the panel moves both down by 28.
    QTest::newRow("top panel") << QRect(0, 28, 1024, 740) << 200 << QRect(200, 28, 824, 740) << 740;
    QTest::newRow("left panel") << QRect(48, 0, 976, 768) << 200 << QRect(248, 0, 776, 768) << 768;
    QTest::newRow("right panel") << QRect(0, 0, 976, 768) << 200 << QRect(200, 0, 776, 768) << 768;
  }
  void applicationBoundsBesideTheBrowser() {
    QFETCH(QRect, available);
    QFETCH(int, browserWidth);
    QFETCH(QRect, frame);
    QFETCH(int, browserHeight);
    const ApplicationBounds bounds = ArrangeBounds(available, browserWidth);
    QCOMPARE(bounds.frame, frame);
    // The Browser's corner is given even when its width is 0, that is, when it is hidden.
    QCOMPARE(bounds.browserTopLeft, available.topLeft());
    QCOMPARE(bounds.browserHeight, browserHeight);
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::ArrangementTest)
#include "arrangement_test.moc"
