// The New note set dialog: the empty set it writes, the question before it
// replaces a file, and the notes window it opens through the frame.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/base/files.h"
#include "core/modules/moduleheader.h"
#include "support/fixturewriter.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/mainwindow.h"
#include "ui/notes/newnotesetdialog.h"
#include "ui/notes/notesframelink.h"
#include "ui/notes/noteswindow.h"
#include "ui/notes/yesnoquestion.h"
#include "ui/support/datadirfixture.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"

namespace vbl::ui {
namespace {

// A frame with the text and notes windows' links, shown; nullptr when it
// does not come up.
std::unique_ptr<MainWindow> ShownFrame(ProgramData& data) {
  auto frame = std::make_unique<MainWindow>(data);
  MainFrameLink::Install(*frame);
  NotesFrameLink::Install(*frame);
  frame->SetSmartTiling(false);
  frame->show();
  if (!QTest::qWaitForWindowExposed(frame.get())) return nullptr;
  return frame;
}

// Notes > New note set of `frame`, its dialog answered with `name`: the
// window the new set opened in (the active child then).
NotesWindow* NewSetThroughTheFrame(MainWindow& frame, const QString& name) {
  // The dialog is modal: answer it from inside its loop.
  QTimer::singleShot(0, &frame, [name] {
    auto* dialog = qobject_cast<NewNoteSetDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    dialog->nameEdit->setText(name);
    dialog->okButton->click();
  });
  test::FrameItem(frame, "newNoteSetAction")->trigger();
  return qobject_cast<NotesWindow*>(frame.ActiveChild());
}

}  // namespace

class NewNoteSetDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test. The two hooks collect questions and errors in the members and answer
  // with m_answer, so no message box waits for a user.
  void init() {
    m_fixture = std::make_unique<test::DataDirFixture>();
    m_fixture->AddAlphaAndBeta();
    m_data = m_fixture->Load();
    m_questions.clear();
    SetYesNoAnswerForTests([this](const QString& text) {
      m_questions.push_back(text);
      return m_answer;
    });
    m_errors.clear();
    SetErrorBoxForTests([this](const QString& text) { m_errors.push_back(text); });
  }
  // The data goes before the fixture whose folder it was loaded from. Empty functions then take
  // the place of the hooks, which captured this.
  void cleanup() {
    m_data.reset();
    m_fixture.reset();
    SetYesNoAnswerForTests({});
    SetErrorBoxForTests({});
  }

  // Expected captions are fetched by message number, so the test holds whatever wording the loaded
  // language has.
  void startsWithItsTexts() {
    NewNoteSetDialog dialog(*m_data, {});
    const UiText text(*m_data);
    QCOMPARE(dialog.windowTitle(), text.Message(60));
    QCOMPARE(dialog.nameLabel->text(), text.Message(58));
    QCOMPARE(dialog.nameEdit->text(), text.Message(59));
    QCOMPARE(dialog.okButton->text(), text.Message(61));
    QCOMPARE(dialog.cancelButton->text(), text.Message(62));
    QVERIFY(dialog.okButton->isDefault());
  }

  void createWritesAnEmptySetForMapZero() {
    struct Case {
      QString name;
      std::string file;
    };
    // The name gets ".nts" appended as it stands, so an empty name gives a file called just
    // ".nts".
    const Case cases[] = {{"My notes", "My notes.nts"}, {"", ".nts"}};
    for (const Case& c : cases) {
      int opened = 0;
      NewNoteSetDialog dialog(*m_data, [&](NoteStore store) {
        // Counted before the checks, because a failing QCOMPARE leaves only the lambda; the count
        // is then compared outside it.
        ++opened;
        QCOMPARE(store.VerseCount(), 9);
        QVERIFY(store.OwnSet());
      });
      dialog.nameEdit->setText(c.name);
      dialog.CreateNoteSet();
      QCOMPARE(opened, 1);
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      const std::string bytes = ReadWholeFile(m_fixture->Path() / c.file);
      // For nine verses this is 364 + 45 = 409 bytes: a fixed part of 364, then five bytes for
      // each verse.
      QCOMPARE(bytes.size(), size_t(364 + 5 * 9));
      // The literal is split because a hex escape takes as many hex digits as follow, and the "c"
      // of "comment" is one.
      QCOMPARE(bytes.substr(0, 8), std::string("\x07" "comment"));
      // The 32-bit values after the fixed part count up from 0: offset 364 holds 0 and offset 396
      // holds 8.
      for (int i = 0; i < 9; ++i) QCOMPARE(ReadLE32(bytes, 364 + 4 * size_t(i)), i);
    }
    QVERIFY(m_questions.empty());
  }

  void anExistingFileIsReplacedOnlyWhenTheUserAgrees() {
    const auto path = m_fixture->Dir().Write("Mine.nts", "keep me");
    // Refusal comes first, because the second pass needs the file to be there still. "keep me" is
    // 7 bytes, and after the agreed replacement the size is 409.
    for (bool answer : {false, true}) {
      m_answer = answer;
      m_questions.clear();
      int opened = 0;
      NewNoteSetDialog dialog(*m_data, [&](NoteStore) { ++opened; });
      dialog.show();
      dialog.nameEdit->setText("Mine");
      dialog.CreateNoteSet();
      QCOMPARE(m_questions.size(), size_t(1));
      const UiText text(*m_data);
      // The question is made of two messages with two carriage returns between them.
      QCOMPARE(m_questions[0], text.Message(180) + "\r\r" + text.Message(181));
      QCOMPARE(opened, answer ? 1 : 0);
      // No leaves the dialog open so that the name can be changed.
      QCOMPARE(dialog.isVisible(), !answer);
      QCOMPARE(ReadWholeFile(path).size(), answer ? size_t(364 + 5 * 9) : size_t(7));
    }
  }

  void aFailedCreateClosesTheDialogAndNamesTheFile() {
    NewNoteSetDialog dialog(*m_data, {});
    // The dialog has to be visible first, or the check that the failure closed it would prove
    // nothing.
    dialog.show();
    dialog.nameEdit->setText("no such folder/notes");
    // The folder in the name does not exist, so the file cannot be created. RunCommand returns
    // false and the error text arrives in m_errors.
    QVERIFY(!RunCommand(&dialog, [&] { dialog.CreateNoteSet(); }));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(m_errors.size(), size_t(1));
    QVERIFY2(m_errors[0].contains("notes.nts"), qPrintable(m_errors[0]));
  }

  // A new set stores its notes as the version of the text window it follows
  // stores its verses: in UTF-8 beside a Greek version, in the code page
  // beside an 8-bit one, and without a text window.
  void aNewSetStoresItsNotesAsItsBibleStoresItsVerses() {
    test::VersionFixture greek = test::IndexedVersion({"ἐν ἀρχῇ", "ἦν ὁ λόγος"});
    greek.abbreviation = "GRK";
    greek.title = "Greek";
    greek.encoding = TextEncoding::kUtf8;
    m_fixture->Dir().Write("greek.dat", test::VersionBytes(greek));
    m_data = m_fixture->Load();
    int greekSlot = -1;
    for (size_t i = 0; i < m_data->versions.size(); ++i) {
      if (m_data->versions[i]->Abbreviation() == "GRK") greekSlot = int(i);
    }
    QVERIFY(greekSlot >= 0);
    struct Case {
      int slot;  // -1: no text window
      TextEncoding encoding;
    };
    const Case cases[] = {{-1, TextEncoding::kCodePage}, {greekSlot, TextEncoding::kUtf8}, {0, TextEncoding::kCodePage}};
    int n = 0;
    for (const Case& c : cases) {
      const std::unique_ptr<MainWindow> frame = ShownFrame(*m_data);
      QVERIFY(frame);
      if (c.slot >= 0) frame->OpenVersionWindow(c.slot, 0);
      const QString name = QStringLiteral("Set%1").arg(n++);
      NotesWindow* w = NewSetThroughTheFrame(*frame, name);
      QVERIFY(w != nullptr);
      QCOMPARE(w->Store()->Encoding(), c.encoding);
      QCOMPARE(ParseModuleHeader(ReadWholeFile(m_fixture->Path() / (name.toStdString() + ".nts"))).encoding,
               c.encoding);
    }
  }

  void newSetOpensANotesWindowOnIt() {
    const std::unique_ptr<MainWindow> owned = ShownFrame(*m_data);
    QVERIFY(owned);
    MainWindow& frame = *owned;
    NotesWindow* w = NewSetThroughTheFrame(frame, QStringLiteral("Study"));
    QVERIFY(w != nullptr);
    QCOMPARE(w->windowTitle(), QStringLiteral("Study"));
    QVERIFY(w->OwnSet());
    QCOMPARE(w->CurVerse(), 0);
    QCOMPARE(w->Store()->FileName(), m_fixture->Path() / "Study.nts");
    QTest::keyClicks(w->Editor(), "hello");
    test::FrameItem(frame, "saveNotesAction")->trigger();
    QCOMPARE(w->Store()->NoteText(0), std::string("hello"));
  }

 private:
  // Declared before m_data, so that the data is destroyed first even if cleanup has not run.
  std::unique_ptr<test::DataDirFixture> m_fixture;
  std::unique_ptr<ProgramData> m_data;
  std::vector<QString> m_questions;
  bool m_answer = true;
  std::vector<QString> m_errors;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::NewNoteSetDialogTest)
#include "newnotesetdialog_test.moc"
