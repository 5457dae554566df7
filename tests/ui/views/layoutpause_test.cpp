/*
 * Checks on a QTextEdit's document that LayoutPause holds line layout back while it lives and lets
 * it go on when destroyed. One test nests two pauses around a large insertion, the other resizes
 * the pane during a pause. The inner braces end the pauses, and the page size shows the state:
 * null during a pause, the viewport's width afterwards.
 */
#include "ui/views/layoutpause.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

using vbl::ui::LayoutPause;

class LayoutPauseTest final : public QObject {
  Q_OBJECT

 private slots:
  void theDocumentIsLaidOutLazilyWhenTheOutermostPauseEnds();
  void aPageSizeSetDuringThePauseHolds();

 private:
  // A shown pane 300 pixels wide.
  static void Show(QTextEdit& pane);
};

void LayoutPauseTest::Show(QTextEdit& pane) {
  pane.resize(300, 200);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
}

void LayoutPauseTest::theDocumentIsLaidOutLazilyWhenTheOutermostPauseEnds() {
  QTextEdit pane;
  Show(pane);
  QTextDocument* doc = pane.document();
  // Were the page size null already, the check during the pause would prove nothing.
  QVERIFY(!doc->pageSize().isNull());
  {
    const LayoutPause outer(doc);
    {
      const LayoutPause inner(doc);
      QTextCursor cursor(doc);
      // The text must be too long to be laid out at once, or the last block would already have
      // lines when checked below.
      for (int i = 0; i < 2000; ++i) cursor.insertText(QStringLiteral("a paragraph of a few words\n"));
    }
    // The inner pause has ended here; the outer one alone must still hold the layout back.
    QVERIFY(doc->pageSize().isNull());
    QCOMPARE(doc->begin().layout()->lineCount(), 0);
  }
  QCOMPARE(doc->pageSize().width(), qreal(pane.viewport()->width()));  // the scroll bar may have come
  QVERIFY(doc->begin().layout()->lineCount() > 0);
  QCOMPARE(doc->lastBlock().layout()->lineCount(), 0);  // the rest follows later
  // QTRY_VERIFY runs the event loop while it waits, which lets the remaining layout proceed.
  QTRY_VERIFY(doc->lastBlock().layout()->lineCount() > 0);
}

// The pane resized during the pause keeps its new width.
void LayoutPauseTest::aPageSizeSetDuringThePauseHolds() {
  QWidget window;
  window.resize(500, 300);
  auto* pane = new QTextEdit(&window);
  pane->resize(300, 200);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTextDocument* doc = pane->document();
  {
    const LayoutPause pause(doc);
    pane->resize(420, 200);  // a child widget is resized at once
  }
  QCOMPARE(doc->pageSize().width(), qreal(pane->viewport()->width()));
  // 350 lies between the old width of 300 and the new 420 less its frame, so a restored old width
  // fails here.
  QVERIFY(doc->pageSize().width() > 350);
}

QTEST_MAIN(LayoutPauseTest)
#include "layoutpause_test.moc"
