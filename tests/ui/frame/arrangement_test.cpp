// The geometry of tiling and of "Arrange application".
#include <QTest>

#include "ui/frame/arrangement.h"

namespace vbl::ui {

// Checks two geometry functions purely by the rectangles they return, without showing a window.
// EvenSplit runs over one fixed area and its cells are held to general properties, while
// ArrangeBounds is compared with exact results for panels on different screen edges. Each test
// takes its rows from the slot of the same name ending in _data, which Qt Test calls first.
class ArrangementTest final : public QObject {
  Q_OBJECT

 private slots:
  void evenSplitCoversTheAreaWithoutOverlap_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("vertical");
    for (int count : {1, 2, 3, 7}) {
      QTest::addRow("%d columns", count) << count << true;
      QTest::addRow("%d rows", count) << count << false;
    }
  }
  void evenSplitCoversTheAreaWithoutOverlap() {
    QFETCH(int, count);
    QFETCH(bool, vertical);
    // The origin is not zero and the sizes do not divide evenly: 301 / 2 leaves 1 over and 200 / 7
    // leaves 4.
    const QRect area(5, 7, 301, 200);
    const std::vector<QRect> cells = EvenSplit(area, count, vertical);
    QCOMPARE(int(cells.size()), count);
    int covered = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
      const QRect& c = cells[i];
      QVERIFY(area.contains(c));
      if (vertical) {
        QCOMPARE(c.height(), area.height());
        QVERIFY(std::abs(c.width() - area.width() / count) <= 1);
        covered += c.width();
      } else {
        QCOMPARE(c.width(), area.width());
        // For 7 rows the integer division gives 28, but 7 * 28 is only 196, so four rows can be 29
        // high and still pass.
        QVERIFY(std::abs(c.height() - area.height() / count) <= 1);
        covered += c.height();
      }
      if (i > 0) QVERIFY(!c.intersects(cells[i - 1]));
    }
    // The cells span the full cross dimension, so a matching sum along the split, with no overlap
    // between neighbours, means no strip of the area is lost.
    QCOMPARE(covered, vertical ? area.width() : area.height());
  }

  void applicationBoundsBesideTheBrowser_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("browserWidth");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<int>("browserHeight");
    // A 30-pixel panel at the bottom of a 1024 x 768 screen.
    QTest::newRow("bottom panel, Browser shown") << QRect(0, 0, 1024, 738) << 230 << QRect(230, 0, 794, 738) << 738;
    QTest::newRow("bottom panel, Browser hidden") << QRect(0, 0, 1024, 738) << 0 << QRect(0, 0, 1024, 738) << 738;
    QTest::newRow("top panel") << QRect(0, 28, 1024, 740) << 200 << QRect(200, 28, 824, 740) << 740;
    // The Browser's width is added to the area's own left edge: 48 + 200 = 248, and 976 - 200 =
    // 776 remains for the frame.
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
    QCOMPARE(bounds.browserTopLeft, available.topLeft());
    QCOMPARE(bounds.browserHeight, browserHeight);
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::ArrangementTest)
#include "arrangement_test.moc"
