// Every form of the program, on the bundled data directory, in English and
// in Spanish at the default font: no caption, status text or button text is
// cut. Each form is shown at the size it opens with, its labels and buttons
// walked, and each text's width compared with its widget's.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "core/base/datadirectory.h"
#include "core/notes/notestore.h"
#include "support/tempdir.h"
#include "ui/app/loadingsequence.h"
#include "ui/copier/copierdialog.h"
#include "ui/frame/aboutdialog.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/library/libraryframelink.h"
#include "ui/notes/notesframelink.h"
#include "ui/search/finderdialog.h"
#include "ui/search/searchlink.h"
#include "ui/search/searchrangedialog.h"
#include "ui/support/cuttexts.h"
#include "ui/support/framewidgets.h"
#include "ui/views/mainframelink.h"

namespace vbl::ui {

// One main window with its dialogs is built in initTestCase and shared by both language rows,
// because loading the bundled data and building the frame is done once. Each row must therefore
// leave the child windows closed and the long-lived dialogs hidden, so that the next row again
// measures a form alone.
class CaptionsFitTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const std::filesystem::path bundled(VBL_DATA_DIR);
    DataLocations locations = DataLocations::Portable(bundled);
    // The settings and the desktop file go elsewhere: the bundled
    // directory stays as the build wrote it.
    locations.configDir = m_config.Path();
    locations.portable = false;
    // The null third argument means that no splash window follows the load.
    LoadProgramData(m_data, locations, nullptr, nullptr);
    m_frame = std::make_unique<MainWindow>(m_data);
    MainFrameLink::Install(*m_frame);
    LibraryFrameLink::Install(*m_frame);
    m_notes = NotesFrameLink::Install(*m_frame);
    std::vector<QString> names;
    // The names go in list order. ChooseLanguage relies on this: item n of the language menu
    // stands for entry n of the list.
    for (const LanguageEntry& language : m_data.languages.List()) names.push_back(QString::fromStdString(language.name));
    m_frame->MakeStartupItems(names, m_data.languages.ActiveIndex());
    m_frame->SetLanguageLoader([this](int n) { m_data.languages.LoadLanguage(n); });
    m_frame->SetOptions(new OptionsDialog(m_data, *m_frame));
    m_frame->SetBrowser(new BrowserWindow(m_data, *m_frame));
    m_finder = new FinderDialog(m_data, *m_frame, m_frame.get());
    SearchLink::Install(*m_frame, *m_finder);
    m_copier = CopierDialog::Install(m_data, *m_frame);
    // Child windows are measured at the size they open with, so tiling must not resize them.
    m_frame->SetSmartTiling(false);
    m_frame->resize(1000, 760);
    m_frame->show();
    // Widths are compared later, so the frame has to be on screen with a real layout before the
    // language is applied and the rows start.
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    m_frame->ApplyLanguage();
  }
  // Destroys the frame while m_data, to which it was given a reference, is still alive. The raw
  // pointers to the frame's helpers are not to be used after this.
  void cleanupTestCase() {
    m_frame.reset();
  }

  // The names are those the language list shows, accents included. A name that matches no entry
  // fails the row in ChooseLanguage.
  void formsShowWholeTexts_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("English");
    QTest::newRow("Spanish") << QStringLiteral("Espa\u00f1ol");
  }

  // Cut texts from all the forms are gathered in one list and judged at the very end, so a failing
  // row reports every form at once instead of stopping at the first.
  void formsShowWholeTexts() {
    QFETCH(QString, language);
    ChooseLanguage(language);
    QStringList cut;
    // Events are processed between showing and measuring so that pending layout work is done and
    // the widths are final. The widget stays visible afterwards; closing or hiding it is left to
    // the caller.
    const auto check = [&cut](const QString& form, QWidget* widget) {
      widget->show();
      QApplication::processEvents();
      for (const QString& line : test::CutTexts(widget)) cut << form + ": " + line;
    };
    // The frame, and each kind of child window alone in it at the size it
    // opens with: text windows, library books and commentaries, a note
    // set, a results window.
    QMdiArea* area = m_frame->MdiArea();
    // Measures and closes whatever windows the last command opened. The window list is returned by
    // value, so closing a window inside the loop does not disturb the iteration. Processing events
    // at the end lets the closes take effect before the next window opens.
    const auto checkChildren = [&] {
      QApplication::processEvents();
      for (QMdiSubWindow* sub : area->subWindowList()) {
        check(QString::fromLatin1(sub->widget()->metaObject()->className()), sub->widget());
        sub->close();
      }
      QApplication::processEvents();
    };
    // The frame comes first, while no child window is open in it.
    check(QStringLiteral("frame"), m_frame.get());
    const std::vector<QAction*> versions = test::FrameItems(*m_frame, "versionAction");
    for (QAction* version : versions) {
      version->trigger();
      checkChildren();
    }
    for (QAction* book : test::FrameItems(*m_frame, "libraryAction")) {
      book->trigger();
      checkChildren();
    }
    const std::filesystem::path notes = m_config.Path() / "notes.nts";
    // m_config lives as long as the test object, so the first row writes this file and the second
    // finds it. The image is sized by the verse count of map 0.
    if (!std::filesystem::exists(notes)) {
      m_config.Write("notes.nts", NoteStore::NewNoteSetImage(m_data.maps.Map(0).VerseCount()));
    }
    m_notes->OpenNoteSet(notes);
    checkChildren();
    // The checks above closed every window. This one is opened again before the search so that it
    // stands first in the window list.
    versions.front()->trigger();
    m_finder->inputBox->setCurrentText(QStringLiteral("love"));
    m_finder->findButton->click();
    QApplication::processEvents();
    for (QMdiSubWindow* sub : area->subWindowList()) {
      // By default the list is in order of creation, so the front entry is the text window just
      // opened and whatever follows came from the search.
      if (sub != area->subWindowList().front()) check(QStringLiteral("results"), sub->widget());
    }
    area->closeAllSubWindows();
    // The element type is spelled out because the pointers have different classes, from which no
    // common type could be deduced.
    for (QWidget* dialog : std::initializer_list<QWidget*>{m_frame->Browser(), m_finder, &m_finder->RangeDialog(),
                                                           m_copier}) {
      check(QString::fromLatin1(dialog->metaObject()->className()), dialog);
      dialog->hide();
    }
    OptionsDialog* options = m_frame->Options();
    // A tab widget shows only its current page, so each page is brought forward and measured in
    // turn. The report gives the page's index, counted from 0.
    for (int tab = 0; tab < options->pages->count(); ++tab) {
      options->pages->setCurrentIndex(tab);
      check(QStringLiteral("OptionsDialog tab %1").arg(tab), options);
    }
    options->hide();
    // A local dialog, built anew for each row after the language was chosen and gone when the row
    // ends.
    AboutDialog about(m_frame.get());
    check(QStringLiteral("AboutDialog"), &about);
    QApplication::processEvents();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

 private:
  // Looks the name up in the list and triggers the menu item at the same index, which takes the
  // route a user would. The names are held in the program's code page and are converted to UTF-8
  // first, since an accented letter such as the one in the Spanish name would not match otherwise.
  void ChooseLanguage(const QString& name) {
    for (int i = 0; i < int(m_data.languages.List().size()); ++i) {
      if (QString::fromStdString(m_data.codePage.ToUtf8(m_data.languages.List()[size_t(i)].name)) == name) {
        test::FrameItems(*m_frame, "languageAction")[size_t(i)]->trigger();
        return;
      }
    }
    QFAIL(qPrintable(QStringLiteral("no language ") + name));
  }

  test::TempDir m_config;
  // Declared before m_frame, so it is destroyed after the frame that refers to it.
  ProgramData m_data;
  std::unique_ptr<MainWindow> m_frame;
  NotesFrameLink* m_notes = nullptr;
  FinderDialog* m_finder = nullptr;
  CopierDialog* m_copier = nullptr;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::CaptionsFitTest)
#include "captionsfit_test.moc"
