#include "ui/copier/clipboardcommands.h"

#include <QAction>
#include <QClipboard>
#include <QTextEdit>
#include <QtTest>

#include "ui/copier/copierdialog.h"
#include "ui/copier/copiertestwindows.h"
#include "ui/frame/mainwindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"
#include "ui/views/richtextview.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

using test::SourceWindow;

// A frame with the Copier's commands connected, on the fixture's versions
// ALP (slot 0), BET (slot 1), "[It]" (slot 2), whose verse n reads
// "[It] n", and one whose texts start with the pilcrow of code page 1252
// (slot 3).
struct FrameRig {
  FrameRig() {
    dir.AddAlphaAndBeta();
    dir.AddVersion("italic.dat", "[It]", "Italic Version", 0, 0, 9);
    dir.AddVersion("pilcrow.dat", "\xb6P", "Pilcrow Version", 0, 0, 9);  // a code page 1252 byte
    data = dir.Load();
    frame = std::make_unique<MainWindow>(*data);
    MainFrameLink::Install(*frame);
    frame->SetSmartTiling(false);
    frame->resize(900, 700);
    frame->show();
    CopierDialog::Install(*data, *frame);
  }

  test::DataDirFixture dir;
  std::unique_ptr<ProgramData> data;
  std::unique_ptr<MainWindow> frame;
};

QString Clipboard() { return QGuiApplication::clipboard()->text(); }

}  // namespace

class ClipboardCommandsTest final : public QObject {
  Q_OBJECT

 private slots:
  void copySelectionTakesThePanesSelectedText() {
    FrameRig rig;
    auto* window = qobject_cast<TextWindow*>(rig.frame->OpenVersionWindow(0, 0));
    QVERIFY(window);
    QTRY_VERIFY(test::FrameItem(*rig.frame, "copySelectionAction")->isEnabled());
    window->Pane()->selectAll();
    test::FrameItem(*rig.frame, "copySelectionAction")->trigger();
    QVERIFY(Clipboard().contains(QStringLiteral("ALP 0")));
    QCOMPARE(Clipboard(), window->Pane()->toPlainText());  // line breaks kept
    // Nothing selected: the clipboard is emptied.
    window->Pane()->moveCursor(QTextCursor::Start);
    test::FrameItem(*rig.frame, "copySelectionAction")->trigger();
    QCOMPARE(Clipboard(), QString());
  }

  void copySelectionFromOtherWindowsGoesThroughTheirPane() {
    FrameRig rig;
    auto* notes = new SourceWindow(CopierSource::Kind::kNotes, QStringLiteral("Notes"));
    rig.frame->AddChild(notes);
    notes->pane->setPlainText(QStringLiteral("one\ntwo\nthree"));
    notes->pane->selectAll();
    CopySelection(notes);
    QCOMPARE(Clipboard(), QStringLiteral("one\ntwo\nthree"));
    // A window without a pane (a results window without results) and a
    // window of no known kind leave the clipboard alone.
    notes->pane = nullptr;
    CopySelection(notes);
    QWidget stranger;
    CopySelection(&stranger);
    QCOMPARE(Clipboard(), QStringLiteral("one\ntwo\nthree"));
  }

  void copyVerseTakesTheCaretVerseWithoutBrackets() {
    FrameRig rig;
    auto* window = qobject_cast<TextWindow*>(rig.frame->OpenVersionWindow(2, 4));
    QVERIFY(window);
    QTRY_VERIFY(test::FrameItem(*rig.frame, "copyVerseAction")->isEnabled());
    const TextWindow::CaretVerse caret = window->CurrentVerse();
    QCOMPARE(caret.verse, 4);
    test::FrameItem(*rig.frame, "copyVerseAction")->trigger();
    QCOMPARE(Clipboard(), QStringLiteral("It 4\r\nGenesis 2:2"));
    // The clipboard gets Unicode, not the code page's bytes.
    rig.frame->OpenVersionWindow(3, 1);
    QTRY_VERIFY(test::FrameItem(*rig.frame, "copyVerseAction")->isEnabled());
    test::FrameItem(*rig.frame, "copyVerseAction")->trigger();
    QCOMPARE(Clipboard(), QStringLiteral("\u00b6P 1\r\nGenesis 1:2"));
  }

  void copyVerseOfAResultsWindowUsesItsVersion() {
    FrameRig rig;
    auto* results = new SourceWindow(CopierSource::Kind::kResults, QStringLiteral("Search results"));
    results->slot = 1;  // BET on map 1, where Genesis 1 has four verses
    results->current = 4;
    QCOMPARE(VerseTextOf(*rig.data, results), QStringLiteral("BET 4\r\nGenesis 2:1"));
    // A verse the version lacks is copied as "---".
    results->current = 40;
    QCOMPARE(VerseTextOf(*rig.data, results), QStringLiteral("---\r\nExodus 1:4"));
    // No current result, or a window of another kind: nothing to copy.
    results->current.reset();
    QCOMPARE(VerseTextOf(*rig.data, results), std::nullopt);
    SourceWindow notes(CopierSource::Kind::kNotes, QStringLiteral("Notes"));
    notes.current = 2;
    QCOMPARE(VerseTextOf(*rig.data, &notes), std::nullopt);
    delete results;
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::ClipboardCommandsTest)
#include "clipboardcommands_test.moc"
