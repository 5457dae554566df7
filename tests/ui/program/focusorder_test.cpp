// Focus and tab order of every dialog and tool window, on the bundled data:
// Tab, pressed from the control that has the focus when the form opens,
// reaches every control a user can act on, in the order of the layout (down
// the form, left to right along a row, on to the next column), and every
// control shows that it has the focus (it looks different with it), the
// one that has it when the form opens too.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

#include "support/tempdir.h"
#include "ui/app/commandguard.h"
#include "ui/app/loadingsequence.h"
#include "ui/app/loadversionsdialog.h"
#include "ui/app/uitext.h"
#include "ui/app/visiblefocus.h"
#include "ui/copier/copierdialog.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/helpwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/notes/labellistwindow.h"
#include "ui/notes/newnotesetdialog.h"
#include "ui/search/finderdialog.h"
#include "ui/search/searchrangedialog.h"
#include "ui/views/mainframelink.h"

namespace vbl::ui {
namespace {

QString Describe(const QWidget* widget) {
  QString text;
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
  return QStringLiteral("%1 %2 '%3'").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), text);
}

// Whether a user can put the focus on `widget` with Tab: shown, enabled,
// taking tab focus itself (not through a proxy, not as the inner editor of
// a spin or combo box).
bool TakesTabFocus(const QWidget* widget) {
  if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus)) return false;
  if (widget->focusProxy() != nullptr) return false;
  const QWidget* parent = widget->parentWidget();
  return !(parent != nullptr && (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent)));
}

// The widget's place in `form`.
QRect PlaceIn(const QWidget* widget, const QWidget& form) {
  return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

// Whether going from `from` to `to` follows the layout: down the form, along
// a row left to right, or up to the top of a column further right.
bool FollowsLayout(const QRect& from, const QRect& to) {
  const bool sameRow = to.top() < from.bottom() && from.top() < to.bottom();
  if (to.top() >= from.bottom() - 1) return true;                  // below
  if (to.left() >= from.right() - 1) return true;                  // right of it: the same row or the next column
  if (sameRow && to.center().x() >= from.center().x()) return true;
  return to.contains(from) || from.contains(to);                   // a control inside another (a tab bar and its page)
}

// Presses Tab from the focus of `form` until the focus comes back, and
// reports what is wrong with the way it went.
QStringList AuditTabOrder(QWidget& form) {
  QStringList problems;
  QWidget* start = QApplication::focusWidget();
  if (start == nullptr || start->window() != &form) return {QStringLiteral("nothing in the form has the focus when it opens")};
  std::vector<QWidget*> order;
  QWidget* current = start;
  while (true) {
    order.push_back(current);
    const QImage focused = current->grab().toImage();
    QTest::keyClick(current, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    if (next == nullptr || next->window() != &form) {
      problems << QStringLiteral("Tab leaves the form from %1").arg(Describe(current));
      break;
    }
    if (next != current && current->grab().toImage() == focused) {
      problems << QStringLiteral("%1 does not show that it has the focus").arg(Describe(current));
    }
    if (next == start) break;
    if (std::find(order.begin(), order.end(), next) != order.end()) {
      problems << QStringLiteral("Tab goes round without coming back to %1").arg(Describe(start));
      break;
    }
    if (next == current || order.size() > 200) {
      problems << QStringLiteral("Tab stays on %1").arg(Describe(current));
      break;
    }
    current = next;
  }
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (TakesTabFocus(widget) && std::find(order.begin(), order.end(), widget) == order.end()) {
      problems << QStringLiteral("%1 cannot be reached with Tab").arg(Describe(widget));
    }
  }
  // The round starts at the top left control, wherever the focus opened.
  const auto first = std::min_element(order.begin(), order.end(), [&form](QWidget* a, QWidget* b) {
    const QRect pa = PlaceIn(a, form), pb = PlaceIn(b, form);
    return std::pair(pa.top(), pa.left()) < std::pair(pb.top(), pb.left());
  });
  std::rotate(order.begin(), first, order.end());
  for (size_t i = 1; i < order.size(); ++i) {
    if (!FollowsLayout(PlaceIn(order[i - 1], form), PlaceIn(order[i], form))) {
      problems << QStringLiteral("Tab goes back from %1 to %2").arg(Describe(order[i - 1]), Describe(order[i]));
    }
  }
  return problems;
}

}  // namespace

class FocusOrderTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    DataLocations locations = DataLocations::Portable(std::filesystem::path(VBL_DATA_DIR));
    locations.configDir = m_config.Path();
    locations.portable = false;
    LoadProgramData(m_data, locations, nullptr, nullptr);
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
    // As the program's start does.
    KeepFocusVisible(*qApp);
    m_frame = std::make_unique<MainWindow>(m_data);
    MainFrameLink::Install(*m_frame);
    m_frame->SetOptions(new OptionsDialog(m_data, *m_frame));
    m_frame->SetBrowser(new BrowserWindow(m_data, *m_frame));
    m_finder = new FinderDialog(m_data, *m_frame, m_frame.get());
    m_copier = CopierDialog::Install(m_data, *m_frame);
    m_frame->resize(900, 700);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    m_frame->OpenVersionWindow(0, 0);
  }
  void cleanupTestCase() { m_frame.reset(); }

  void everyFormTabsThroughItsControlsInLayoutOrder_data() {
    QTest::addColumn<QString>("form");
    for (const char* form : {"Options, Windows", "Options, Versions", "Options, Search", "Options, Browser / Notes",
                             "Browser", "Finder", "Search range", "Copier", "New note set", "Load versions", "Labels", "Help"}) {
      QTest::newRow(form) << QString::fromLatin1(form);
    }
  }
  void everyFormTabsThroughItsControlsInLayoutOrder() {
    QFETCH(QString, form);
    std::unique_ptr<QWidget> owned;
    QWidget* shown = nullptr;
    if (form.startsWith(QLatin1String("Options"))) {
      // A dialog of its own per page, each opened afresh.
      auto* options = new OptionsDialog(m_data, *m_frame);
      owned.reset(options);
      const int page = form.endsWith(QLatin1String("Windows")) ? 0 : form.endsWith(QLatin1String("Versions")) ? 1
                       : form.endsWith(QLatin1String("Search"))  ? 2 : 3;
      options->pages->setCurrentIndex(page);
    } else if (form == QLatin1String("Browser")) {
      shown = m_frame->Browser();
    } else if (form == QLatin1String("Finder")) {
      shown = m_finder;
    } else if (form == QLatin1String("Search range")) {
      owned = std::make_unique<SearchRangeDialog>(m_data, m_frame.get());
    } else if (form == QLatin1String("Copier")) {
      QVERIFY(m_copier->PrepareToShow());
      shown = m_copier;
    } else if (form == QLatin1String("New note set")) {
      owned = std::make_unique<NewNoteSetDialog>(m_data, [](NoteStore) {}, m_frame.get());
    } else if (form == QLatin1String("Labels")) {
      owned = std::make_unique<LabelListWindow>(*m_frame, m_frame.get());
    } else if (form == QLatin1String("Help")) {
      owned = std::make_unique<HelpWindow>(std::filesystem::path(VBL_DATA_DIR) / "help", m_frame.get());
    } else if (form == QLatin1String("Load versions")) {
      owned = std::make_unique<LoadVersionsDialog>(m_data.catalogue, UiText(m_data), m_frame.get());
    }
    if (owned) shown = owned.get();
    QVERIFY(shown != nullptr);
    shown->show();
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    // The window system's activation gives the focus to a control of the form.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr && QApplication::focusWidget()->window() == shown, 10000);
    const QStringList problems = AuditTabOrder(*shown);
    shown->hide();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(m_messages.isEmpty());
  }

 private:
  test::TempDir m_config;
  ProgramData m_data;
  std::unique_ptr<MainWindow> m_frame;
  FinderDialog* m_finder = nullptr;
  CopierDialog* m_copier = nullptr;
  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::FocusOrderTest)
#include "focusorder_test.moc"
