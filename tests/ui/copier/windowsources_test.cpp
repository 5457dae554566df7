/*
 * Checks what different kinds of child window hand to the Copier. A Rig sets up a small library,
 * the main frame and a Copier dialog that writes to a fixed file. A test adds a window and makes
 * it the active child, lets PrepareToShow take it as the source, then clicks through the dialog
 * and compares the bytes of the file. SourceOf skips the dialog and asks a window directly for its
 * source, its version slot and its current verse.
 */
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "support/libraryfixture.h"
#include "ui/copier/clipboardcommands.h"
#include "ui/frame/copiersource.h"
#include "ui/copier/copierdialog.h"
#include "ui/frame/mainwindow.h"
#include "ui/library/librarywindow.h"
#include "ui/notes/noteswindow.h"
#include "ui/search/resultswindow.h"
#include "ui/support/datadirfixture.h"
#include "ui/views/mainframelink.h"

namespace vbl::ui {
namespace {

// What the Copier reads of `window`: the source it gives, or null.
const CopierSource* SourceOf(QWidget* window) {
  // The cast gives null both for a null pointer and for a widget that is no MdiChild. A child may
  // also answer null itself, as a dictionary window does before a book is open.
  const auto* child = dynamic_cast<const MdiChild*>(window);
  return child != nullptr ? child->CopySource() : nullptr;
}

// The fixture's data with a dictionary and a commentary, a frame and its
// Copier writing files to `file`. Map 0: Genesis 1 is verses 0..2, Genesis 2
// verses 3..4, Exodus 1 verses 5..8; ALP (slot 0) reads "ALP n" at verse n.
struct Rig {
  // The order matters: the files must be written before Load reads the directory, and the frame
  // and the Copier are built on the loaded data.
  Rig() {
    dir.AddAlphaAndBeta();
    dir.Dir().Write("names.dat", test::DictionaryBytes({"Nam", "Names",
                                                        {{"abel", "{\\rtf1 Son of Adam.}"},
                                                         {"cain", "{\\rtf1 Farmer.}"}}}));
    // One entry for each of the nine verses of map 0: "first" is at index 2, Genesis 1:3, and
    // "last" at index 8, Exodus 1:4.
    dir.Dir().Write("comm.dat", test::CommentaryBytes({"Com", "Test commentary",
                                                       {"", "", "first\r\nline", "", "", "", "", "", "last"}}));
    data = dir.Load();
    frame = std::make_unique<MainWindow>(*data);
    MainFrameLink::Install(*frame);
    frame->SetSmartTiling(false);
    frame->resize(900, 700);
    frame->show();
    copier = CopierDialog::Install(*data, *frame);
    file = out.filePath(QStringLiteral("copy.txt"));
    // Answers the file question with a fixed path, so no dialog waits for a user. The lambda holds
    // this, so a Rig must stay where it was built.
    copier->SetFileChooser([this] { return file; });
  }

  // The first book of that kind, or -1 if the library has none.
  int LibraryIndexOf(std::string_view kind) const {
    const auto& library = data->catalogue.Library();
    for (size_t j = 0; j < library.size(); ++j) {
      if (library[j].kindTag == kind) return int(j);
    }
    return -1;
  }

  template <typename Window>
  Window* Add(Window* window) {
    frame->AddChild(window);
    // The Copier takes its source from the active child, so adding the window is not enough.
    frame->ActivateChild(window);
    return window;
  }

  // Copies the Copier's chosen range to the file in `style` and returns it.
  QByteArray CopyToFile(int style) {
    // Verses and topics have separate destination buttons. Both are set to the file, so this
    // helper serves either page of the dialog.
    copier->destinationButtons[1]->click();
    copier->topicDestinationButtons[1]->click();
    // Styles count from 1 and the buttons from 0: style 3 is button 2.
    copier->styleButtons[size_t(style - 1)]->click();
    copier->okButton->click();
    QFile f(file);
    // The marker text tells a file that was not written from one that was written empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
  }

  // Members are destroyed from the last to the first: the frame goes before the data it refers to,
  // and the data before its directory.
  test::DataDirFixture dir;
  QTemporaryDir out;
  std::unique_ptr<ProgramData> data;
  std::unique_ptr<MainWindow> frame;
  CopierDialog* copier = nullptr;
  QString file;
};

}  // namespace

class WindowSourcesTest final : public QObject {
  Q_OBJECT

 private slots:
  void resultsWindowsGiveTheirHitsAsVerseNumbers() {
    Rig rig;
    auto* results = rig.Add(new ResultsWindow(*rig.data, *rig.frame, nullptr, 0));
    // Genesis 2 starts at verse 3 and Exodus at 5, so 4 is Genesis 2:2 and 7 is Exodus 1:3.
    results->State().hits = {1, 4, 7};
    QVERIFY(rig.copier->PrepareToShow());
    QCOMPARE(rig.copier->windowTitle(), QStringLiteral("Copier - Search results"));
    QCOMPARE(rig.CopyToFile(3),
             QByteArray("Genesis 1:2\nALP 1\n\nGenesis 2:2\nALP 4\n\nExodus 1:3\nALP 7\n\n"));
    // Copy verse takes the hit under the caret, the first at the top.
    const CopierSource* source = SourceOf(results);
    QCOMPARE(source->CopierCurrentVerse(), CopierSource::SlotVerse({0, 1}));
    QCOMPARE(VerseTextOf(*rig.data, results), QStringLiteral("ALP 1\r\nGenesis 1:2"));
  }

  void notesWindowsGiveTheirNotes() {
    Rig rig;
    auto* notes = rig.Add(new NotesWindow(*rig.data, *rig.frame));
    notes->LoadCommentary(rig.LibraryIndexOf("comment"));
    notes->FillNoteList();
    QVERIFY(rig.copier->PrepareToShow());
    QCOMPARE(rig.copier->windowTitle(), QStringLiteral("Copier - ") + notes->windowTitle());
    // Verses without a note are left out, and the line break stored as two characters arrives as a
    // single newline.
    QCOMPARE(rig.CopyToFile(3), QByteArray("Genesis 1:3\nfirst\nline\n\nExodus 1:4\nlast\n\n"));
    notes->Editor()->setPlainText(QStringLiteral("a note\nof two lines"));
    notes->Editor()->selectAll();
    CopySelection(notes);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("a note\nof two lines"));
  }

  void dictionaryWindowsGiveTheirTopics() {
    Rig rig;
    auto* dictionary = new LibraryWindow(*rig.data, *rig.frame);
    QCOMPARE(SourceOf(dictionary), nullptr);  // no book yet
    rig.Add(dictionary);
    dictionary->OpenBook(rig.LibraryIndexOf("dict"));
    QVERIFY(rig.copier->PrepareToShow());
    QCOMPARE(rig.copier->pages->currentWidget(), rig.copier->topicsPage);
    QCOMPARE(rig.copier->topicList->count(), 2);
    rig.copier->topicList->item(1)->setSelected(true);
    // Just the selected topic is copied. The stored word "cain" comes out capitalised and the RTF
    // markup is gone.
    QCOMPARE(rig.CopyToFile(1), QByteArray("Cain\n\nFarmer.\n\n\n"));
  }

  void otherWindowsAreNoSource() {
    Rig rig;
    QWidget plain;
    QCOMPARE(SourceOf(&plain), nullptr);
    QCOMPARE(SourceOf(nullptr), nullptr);
  }

  void textWindowsGiveTheirVersionAndCaretVerse() {
    Rig rig;
    // Slot 1 and verse 3 are given on opening and must come back unchanged from the source.
    const CopierSource* source = SourceOf(rig.frame->OpenVersionWindow(1, 3));
    QVERIFY(source);
    QCOMPARE(source->CopierKind(), CopierSource::Kind::kBible);
    QCOMPARE(source->CopierVersionSlot(), 1);
    QCOMPARE(source->CopierCurrentVerse(), CopierSource::SlotVerse({1, 3}));
  }
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::WindowSourcesTest)
#include "windowsources_test.moc"
