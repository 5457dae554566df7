// The verse pane: filled a verse at a time until its visible lines are full,
// it finds its verses by their start markers.
#include <QTest>
#include <string>

#include "core/pages/pagebuilder.h"
#include "ui/views/versepane.h"

namespace vbl::ui {

class VersePaneTest final : public QObject {
  Q_OBJECT

 private slots:
  void fillsUntilTheVisibleLinesAreFullAndCountsTheirVerses() {
    struct Case {
      const char* what;
      int height;
      int available;  // verses there are to show
      int atOnce;
    };
    const Case cases[] = {
        {"a short pane", 60, 40, 1},
        {"a tall pane", 400, 40, 1},
        {"a tall pane, the last page's count at once", 400, 40, 6},
        {"fewer verses than lines", 400, 3, 1},
        {"more at once than there are", 400, 3, 10},
    };
    const CodePage codePage(1252);
    for (const Case& c : cases) {
      VersePane pane(codePage);
      pane.resize(300, c.height);
      pane.show();
      QVERIFY(QTest::qWaitForWindowExposed(&pane));
      PageBuilder page{PageFont{}};
      int added = 0;
      const auto addVerse = [&] {
        page.AppendVerse("Book 1:" + std::to_string(added + 1), added + 1, "words of verse " + std::to_string(added));
        ++added;
        return added < c.available;
      };
      pane.Fill(c.atOnce, {addVerse, [&] { return page.Rtf(); }, [&] { return page.LastVerseRtf(); }},
                TextEncoding::kCodePage);
      QVERIFY2(added >= 1 && added <= c.available, c.what);
      // Full, unless every verse is shown: the next verse would start below.
      if (added < c.available) QVERIFY2(pane.LineCount() - 1 >= pane.VisibleLineCapacity(), c.what);
      // Every verse is one paragraph of one line here, so each line starts one.
      int starts = 0;
      for (int line = 0; line < pane.LineCount(); ++line) starts += pane.StartsVerse(line) ? 1 : 0;
      QCOMPARE(starts, added);
      QCOMPARE(pane.VerseIndexAt(0), 0);
      QCOMPARE(pane.VerseIndexAt(pane.LineCount() - 1), added - 1);
      const int visibleStarts = pane.VerseIndexAt(pane.VisibleLineCount()) + 1;
      QCOMPARE(pane.VersePageStep(), visibleStarts - 1 < 1 ? 2 : visibleStarts - 1);
    }
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::VersePaneTest)
#include "versepane_test.moc"
