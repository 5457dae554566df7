/*
 * Turns the open child windows into desktop records plus settings, and turns them back into
 * windows at start-up. A save walks the windows from the most recently active one and numbers the
 * records as it writes them; the settings refer to records by those numbers, so both sides must
 * count alike. A restore opens, activates and places a window for each usable record, with text
 * rendering held back until the record loop has ended. Event filters on the frame and the MDI
 * viewport finish the work later: they replay the activations, repeat the placing under the splash
 * and take the window order when the frame is asked to close.
 */
#include "ui/program/windowsetup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "core/base/error.h"
#include "core/desktop/desktopfile.h"
#include "core/desktop/desktoprecord.h"
#include "core/lang/messagenumbers.h"
#include "ui/app/uitext.h"
#include "ui/frame/browserwindow.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/library/librarywindow.h"
#include "ui/notes/notesframelink.h"
#include "ui/notes/noteswindow.h"
#include "ui/program/normalbounds.h"
#include "ui/program/unseentextwindows.h"
#include "ui/search/resultswindow.h"
#include "ui/search/finderdialog.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

// The form held by a sub-window: the sub-window itself or its widget.
template <typename T>
T* FormIn(QMdiSubWindow* window) {
  // The sub-window itself is tried first, for forms that are their own sub-window. An empty
  // sub-window has a null widget(), which dynamic_cast passes on as nullptr.
  if (auto* self = dynamic_cast<T*>(static_cast<QWidget*>(window))) return self;
  return dynamic_cast<T*>(window->widget());
}

// The sub-window that holds `child` (a form of the frame), or nullptr.
QMdiSubWindow* SubWindowOf(QWidget* child) {
  // The walk starts at `child` itself, so a form that is a sub-window is its own answer, and a
  // null `child` gives nullptr.
  for (QWidget* w = child; w != nullptr; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  }
  return nullptr;
}

// Position and size as move() and resize() take them back.
WindowBounds BoundsOf(const QWidget& window) {
  // The vertical position comes first: the order is top, left, width, height.
  return WindowBounds{window.y(), window.x(), window.width(), window.height()};
}

// The bounds of the record, held to what stays usable: the size between the
// sub-window's least and the area it sits on, and the position such that a
// piece of the title bar stays on the area to grab. A damaged record would
// otherwise put the window out of sight or make it a zero-sized speck.
void PlaceChild(QMdiSubWindow* sub, const DesktopRecord& record) {
  const QWidget* area = sub->parentWidget();
  if (area == nullptr) {
    sub->move(record.left, record.top);
    sub->resize(record.width, record.height);
    return;
  }
  constexpr int kReach = 32;
  const QSize room = area->size();
  // Tiling makes windows smaller than their layouts would like; they come
  // back as small as they were saved.
  const QSize least = sub->minimumSize().expandedTo(QSize(kReach, kReach));
  // Growing the upper limit to at least `least` keeps the range valid for std::clamp when the area
  // is smaller than the window's minimum; a lower bound above the upper one is undefined
  // behaviour.
  const QSize most = room.expandedTo(least);
  // A size too small to hold a title bar is damage: such a side gets what
  // the window's layout asks for.
  const QSize wanted = sub->minimumSizeHint();
  const int width = std::clamp(record.width < kReach ? wanted.width() : record.width, least.width(), most.width());
  const int height = std::clamp(record.height < kReach ? wanted.height() : record.height, least.height(), most.height());
  // With a width of 400 in an area 1000 wide, left may run from -368 to 968, so 32 pixels stay
  // inside at either side. The top never goes negative, since the title bar is at the upper edge.
  const int leftLow = std::min(kReach - width, 0);
  const int left = std::clamp(record.left, leftLow, std::max(room.width() - kReach, leftLow));
  const int top = std::clamp(record.top, 0, std::max(room.height() - kReach, 0));
  sub->move(left, top);
  sub->resize(width, height);
}

}  // namespace

WindowSetup* WindowSetup::Install(MainWindow& frame, NotesFrameLink& notes, FinderDialog& finder) {
  // The frame owns the result as its QObject parent; callers must not delete it.
  return new WindowSetup(frame, notes, &finder);
}

WindowSetup::WindowSetup(MainWindow& frame, NotesFrameLink& notes, FinderDialog* finder)
    : QObject(&frame), m_frame(frame), m_notes(notes), m_finder(finder) {
  // The callback holds a bare `this`, so it must not be called once this object is gone. When the
  // frame has no Options dialog yet, no save is registered here.
  if (OptionsDialog* options = frame.Options()) options->SetWindowSetupSave([this] { SaveWindowSetup(); });
  frame.installEventFilter(this);
  m_viewport = frame.MdiArea()->viewport();
  m_viewport->installEventFilter(this);
  m_normalBounds = new NormalBounds(*frame.MdiArea());
}

std::filesystem::path WindowSetup::DesktopPath() const { return m_frame.Data().locations.configDir / kFileName; }

void WindowSetup::Activate(QWidget* child) {
  // The entry is added even when the frame could not take the activation, so the last entry names
  // the window meant to be active. A window restored by two records appears twice, and its later
  // entry decides its place in the replay.
  m_frame.ActivateChild(child);
  m_restoredOrder.emplace_back(SubWindowOf(child));
}

void WindowSetup::Place(QWidget* child, const DesktopRecord& record, bool minimized) {
  QMdiSubWindow* sub = SubWindowOf(child);
  if (sub == nullptr) return;
  // Bounds come before minimising, so that they are the ones the window returns to. While the
  // splash is up the record is also kept, for the viewport's Resize handling in eventFilter.
  PlaceChild(sub, record);
  if (minimized) sub->showMinimized();
  if (m_frame.SplashUp()) m_placements.push_back({sub, record, minimized});
}

bool WindowSetup::eventFilter(QObject* watched, QEvent* event) {
  // The frame comes up when it is both enabled and active, in either order.
  const bool comingUp = event->type() == QEvent::WindowActivate || event->type() == QEvent::EnabledChange;
  if (watched == &m_frame && comingUp && !m_restoredOrder.empty()) {
    // Deferred to the event loop, where both conditions are tested again: if the frame is active
    // but still disabled, nothing happens until EnabledChange queues another call. Of several
    // queued calls the first that succeeds empties the list and the others return at once.
    // Dropping the placements too means that later resizes leave the windows where the user puts
    // them.
    QTimer::singleShot(0, this, [this] {
      if (m_restoredOrder.empty() || !m_frame.isEnabled() || !m_frame.isActiveWindow()) return;
      for (const QPointer<QMdiSubWindow>& window : m_restoredOrder) {
        if (window != nullptr) m_frame.MdiArea()->setActiveSubWindow(window);
      }
      m_restoredOrder.clear();
      m_placements.clear();
    });
  }
  if (event->type() == QEvent::Resize && watched == m_viewport && !m_placements.empty()) {
    // The first resize after the splash has gone discards the records instead of applying them.
    if (!m_frame.SplashUp()) {
      m_placements.clear();
    } else {
      for (const Placement& placement : m_placements) {
        QMdiSubWindow* window = placement.window;
        if (window == nullptr) continue;
        // A minimised window gets back the bounds it is placed at now.
        if (placement.minimized) window->showNormal();
        PlaceChild(window, placement.record);
        if (placement.minimized) window->showMinimized();
      }
    }
  }
  if (watched == &m_frame && event->type() == QEvent::Close) {
    // Cleared before ChildOrder() is called, because that returns a non-empty stored order while
    // the frame is closing. A second close request thus takes the windows as they are now, not as
    // they were at the first.
    m_orderAtClose.clear();
    for (QMdiSubWindow* window : ChildOrder()) m_orderAtClose.emplace_back(window);
  }
  return QObject::eventFilter(watched, event);
}

std::vector<QMdiSubWindow*> WindowSetup::ChildOrder() const {
  std::vector<QMdiSubWindow*> order;
  // During closing the stored order wins over the area's shrinking list. Windows destroyed since
  // then have become null in their QPointer and are left out.
  if (m_frame.Closing() && !m_orderAtClose.empty()) {
    for (const QPointer<QMdiSubWindow>& window : m_orderAtClose) {
      if (window != nullptr) order.push_back(window);
    }
    return order;
  }
  // The history ends with the active window.
  const QList<QMdiSubWindow*> history = m_frame.MdiArea()->subWindowList(QMdiArea::ActivationHistoryOrder);
  // Reversed, so that the active window comes first: a history of A, B, C with C active gives C,
  // B, A.
  order.assign(history.rbegin(), history.rend());
  return order;
}

bool WindowSetup::MakeRecord(QMdiSubWindow* window, DesktopRecord& record) const {
  const ProgramData& data = m_frame.Data();
  const auto& library = data.catalogue.Library();
  const auto libraryName = [&library](int j) {
    // An index outside the library, negative ones included, yields an empty name instead of
    // reading past the list.
    return j >= 0 && size_t(j) < library.size() ? library[size_t(j)].abbreviation : std::string();
  };
  if (auto* text = FormIn<TextWindow>(window)) {
    const int slot = text->VersionSlot();
    if (slot < 0 || size_t(slot) >= data.versions.size()) return false;
    const BibleVersion& version = *data.versions[size_t(slot)];
    const auto& versions = data.catalogue.Versions();
    record.kind = DesktopKind::kTextWindow;
    record.position = text->Position();
    record.flagA = text->IsSynchronised();
    record.flagB = text->BindNotes();
    // The catalogue's abbreviation is preferred, and the version's own is used when it has no
    // valid list index. RestoreTextWindows builds the name by the same rule and compares for
    // equality, so the two must change together.
    record.name = version.listIndex >= 0 && size_t(version.listIndex) < versions.size()
                      ? versions[size_t(version.listIndex)].abbreviation
                      : version.Abbreviation();
  } else if (auto* dict = FormIn<LibraryWindow>(window)) {
    record.kind = DesktopKind::kLibraryBook;
    record.name = libraryName(dict->LibraryIndex());
  } else if (auto* notes = FormIn<NotesWindow>(window)) {
    // A commentary shown in a notes window is saved as a library book, and RestoreLibraryBook
    // finds it again by its abbreviation. Only a window on the user's own set stores a file name.
    if (notes->CommentaryIndex() >= 0) {
      record.kind = DesktopKind::kLibraryBook;
      record.name = libraryName(notes->CommentaryIndex());
    } else if (notes->OwnSet()) {
      record.kind = DesktopKind::kNoteSet;
      record.name = notes->Store()->FileName().string();
    } else {
      return false;
    }
    // The two flags change meaning with the kind: synchronised and notes bound for a text window,
    // normal (not smart) moving and bound to the Bible for a notes window. For notes the first
    // flag is the inverse of SmartMode().
    record.flagA = !notes->SmartMode();
    record.flagB = notes->BoundToBible();
  } else if (FormIn<ResultsWindow>(window) != nullptr) {
    record.kind = DesktopKind::kResults;
  } else {
    return false;
  }
  // A minimised window is saved with the bounds it gets back.
  const QRect bounds = m_normalBounds->Of(window);
  record.width = bounds.width();
  record.height = bounds.height();
  record.top = bounds.top();
  record.left = bounds.left();
  return true;
}

bool WindowSetup::SaveDesktop() {
  const std::vector<QMdiSubWindow*> order = ChildOrder();
  // Returning before the write leaves the previous desktop file and both index lists untouched.
  if (order.empty()) return false;
  std::vector<DesktopRecord> records;
  std::vector<int> parallel;
  std::vector<int> minimized;
  for (QMdiSubWindow* window : order) {
    DesktopRecord record;
    // A skipped window uses up no number. If the first window is skipped and the second is a
    // minimised text window, the latter is record 0 and 0 goes into the list.
    if (!MakeRecord(window, record)) continue;
    if (auto* text = FormIn<TextWindow>(window); text && text->ParallelColumns()) {
      parallel.push_back(int(records.size()));
    }
    // The index is the size before the push, so both lists must be filled before the record is
    // added.
    if (window->isMinimized()) minimized.push_back(int(records.size()));
    records.push_back(std::move(record));
  }
  // The file is written first: if that throws, the index lists in the settings still belong to the
  // old file.
  DesktopFile::Write(DesktopPath(), records);
  Settings& settings = *m_frame.Data().settings;
  settings.WriteParallelColumnRecords(parallel);
  settings.WriteMinimizedRecords(minimized);
  return true;
}

void WindowSetup::SaveWindowSetup() {
  Settings* settings = m_frame.Data().settings.get();
  const bool maximized = m_frame.isMaximized();
  settings->WriteMaximized(maximized);
  // While maximised, the frame's size is that of the screen, so the bounds saved earlier are kept
  // for when it is no longer maximised.
  if (!maximized) settings->WriteMainBounds(BoundsOf(m_frame));
  // The desktop file is written before the flag. With no child windows the flag becomes false, and
  // the next restore then ignores a desktop file left from before.
  settings->WriteOpenedWindows(SaveDesktop());
  if (auto* browser = qobject_cast<BrowserWindow*>(m_frame.Browser())) browser->SaveSetup(*settings);
}

QString WindowSetup::RestoreWindowSetup() {
  const Settings* settings = m_frame.Data().settings.get();
  QStringList failures;
  m_restoredOrder.clear();
  m_placements.clear();
  m_restoredNotes.clear();
  if (settings->OpenedWindows()) {
    std::optional<DesktopFile> file;
    try {
      file.emplace(DesktopPath());
    } catch (const VblError& e) {
      // A desktop file that does not exist is no failure: nothing is restored from it and no
      // message is added.
      if (e.Kind() != ErrorKind::kNotFound) failures.push_back(QString::fromStdString(e.what()));
    }
    if (file) {
      m_frame.SetSmartTiling(false);
      const std::vector<int> parallel = settings->ParallelColumnRecords();
      const std::vector<int> minimized = settings->MinimizedRecords();
      int index = 0;
      size_t restored = 0;
      // Two levels of try: an error from Next() ends the loop, as the reading position can no
      // longer be relied on, while an error from a single record is noted below and the next one
      // is read.
      try {
        while (std::optional<DesktopRecord> record = file->Next()) {
          // Tested only after another record has been read, so a file of exactly 100 records gives
          // no message and one of 101 does.
          if (restored == kMaxRestoredRecords) {
            failures.push_back(UiText(m_frame.Data()).Message(message::kWindowsNotRestored) + QLatin1Char(' ') +
                               QString::number(kMaxRestoredRecords));
            break;
          }
          ++restored;
          const auto listed = [index](const std::vector<int>& list) {
            return std::find(list.begin(), list.end(), index) != list.end();
          };
          const bool inParallel = listed(parallel);
          const bool isMinimized = listed(minimized);
          // Advanced before the attempt, so a record that throws or restores nothing still counts
          // and the following ones keep matching the saved index lists.
          ++index;
          try {
            RestoreRecord(*record, inParallel, isMinimized);
          } catch (const std::exception& e) {
            failures.push_back(QString::fromStdString(e.what()));
          }
        }
      } catch (const std::exception& e) {
        failures.push_back(QString::fromStdString(e.what()));
      }
      // Taken now because RenderRestoredTextWindows empties m_deferred.
      TextWindow* lastText = m_deferred.empty() ? nullptr : m_deferred.back().data();
      RenderRestoredTextWindows();
      FollowRestoredTextWindow(lastText);
    }
  }
  // An active, enabled frame took the activations as they came.
  if (m_frame.isEnabled() && m_frame.isActiveWindow()) m_restoredOrder.clear();
  while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  if (QWidget* browser = m_frame.Browser(); browser != nullptr && settings->BrowserLoad()) browser->show();
  return failures.join(QLatin1Char('\n'));
}

void WindowSetup::RestoreRecord(const DesktopRecord& record, bool parallelColumns, bool minimized) {
  switch (record.kind) {
    case DesktopKind::kTextWindow:
      RestoreTextWindows(record, parallelColumns, minimized);
      break;
    case DesktopKind::kLibraryBook:
      RestoreLibraryBook(record, minimized);
      break;
    case DesktopKind::kNoteSet:
      RestoreNoteSet(record, minimized);
      break;
    case DesktopKind::kResults:
      RestoreResults(record, minimized);
      break;
    // A kind not handled here is passed over without a message.
    default:
      break;
  }
}

void WindowSetup::RestoreTextWindows(const DesktopRecord& record, bool parallelColumns, bool minimized) {
  const ProgramData& data = m_frame.Data();
  const auto& versions = data.catalogue.Versions();
  // Each loaded version with the record's name gets a window, so versions sharing an abbreviation
  // are all opened from one record.
  for (size_t slot = 0; slot < data.versions.size(); ++slot) {
    const int listIndex = data.versions[slot]->listIndex;
    const std::string& name = listIndex >= 0 && size_t(listIndex) < versions.size()
                                  ? versions[size_t(listIndex)].abbreviation
                                  : data.versions[slot]->Abbreviation();
    if (name != record.name) continue;
    auto* window = dynamic_cast<TextWindow*>(m_frame.OpenVersionWindow(int(slot), 0, false));
    if (window == nullptr) continue;
    // Rendered once, when every window is in place.
    window->DeferRendering(true);
    window->Render();
    m_deferred.emplace_back(window);
    Activate(window);
    // The window offers toggles, not setters, so the current state is compared first; toggling
    // blindly would undo a state that already matches.
    if (window->IsSynchronised() != record.flagA) window->ToggleSynchronized();
    if (window->BindNotes() != record.flagB) window->ToggleBindNotes();
    if (parallelColumns) window->ToggleParallelColumns();
    Place(window, record, minimized);
    window->SetPosition(record.position);
  }
}

void WindowSetup::RenderRestoredTextWindows() {
  // Swapping empties the member first, so the loop below runs over a list that nothing else
  // changes.
  std::vector<QPointer<TextWindow>> windows;
  windows.swap(m_deferred);
  // The last restored window counts as active even if the disabled frame has not activated it yet;
  // the area's current window serves only when none was recorded.
  const QMdiSubWindow* active = !m_restoredOrder.empty() ? m_restoredOrder.back().data() : m_frame.MdiArea()->currentSubWindow();
  const auto first = std::find_if(windows.begin(), windows.end(), [active](const QPointer<TextWindow>& w) {
    return w != nullptr && SubWindowOf(w) == active;
  });
  // Only two entries trade places: with C active, A, B, C becomes C, B, A. If the active window is
  // no text window, the order stays.
  if (first != windows.end()) std::iter_swap(windows.begin(), first);
  if (m_unseen == nullptr) m_unseen = new UnseenTextWindows(*m_frame.MdiArea(), this);
  for (const QPointer<TextWindow>& window : windows) {
    if (window != nullptr) m_unseen->RenderWhenSeen(window);
  }
}

void WindowSetup::FollowRestoredTextWindow(TextWindow* last) {
  // Taken out of the member before the early returns, so no notes window is left over for a later
  // call.
  std::vector<QPointer<NotesWindow>> notes;
  notes.swap(m_restoredNotes);
  if (last == nullptr || last->IsDestroying()) return;
  ProgramData& data = m_frame.Data();
  const TextWindow::CaretVerse caret = last->CurrentVerse();
  // The cast turns a negative slot into a huge number, so one comparison rejects it along with
  // slots past the end. Map 0 must exist as the target of the conversion.
  if (size_t(caret.slot) >= data.versions.size() || !data.maps.Has(0)) return;
  // The caret's verse is numbered by its own version's map; the current verse and the notes use
  // map 0.
  const int verse = data.maps.ConvertVerse(data.versions[size_t(caret.slot)]->MapNumber(), 0, caret.verse);
  data.hasCurrentVerse = true;
  m_frame.SetCurrentVerse(verse);
  for (const QPointer<NotesWindow>& window : notes) {
    if (window == nullptr || window->NotesClosing()) continue;
    window->ShowNote(verse, false);
    // Marked only if the window really ended up at this verse after ShowNote.
    if (window->CurVerse() == verse) window->MarkNoteShown();
  }
}

void WindowSetup::RestoreLibraryBook(const DesktopRecord& record, bool minimized) {
  const auto& library = m_frame.Data().catalogue.Library();
  for (size_t j = 0; j < library.size(); ++j) {
    if (library[j].abbreviation != record.name) continue;
    // A book that cannot be opened throws into the restore's failures,
    // which are shown once the splash is gone.
    m_frame.OpenLibraryItem(int(j));
    // The window of this book, new or brought forward; a book that failed to
    // open has none, and no other window is moved for it.
    QWidget* window = nullptr;
    // The window is looked up by its library index, since a book may have opened as a commentary
    // in a notes window or as a library window.
    for (QWidget* child : m_frame.Children()) {
      auto* notes = qobject_cast<NotesWindow*>(child);
      auto* dict = qobject_cast<LibraryWindow*>(child);
      if ((notes != nullptr && notes->CommentaryIndex() == int(j)) || (dict != nullptr && dict->LibraryIndex() == int(j))) {
        window = child;
      }
    }
    if (window == nullptr) continue;
    Activate(window);
    if (auto* notes = qobject_cast<NotesWindow*>(window)) {
      m_restoredNotes.emplace_back(notes);
      // Both modes are set explicitly, because a window brought forward may already be in either
      // one.
      if (record.flagA) {
        notes->ChooseNormalMoving();
      } else {
        notes->ChooseSmartMoving();
      }
      if (notes->BoundToBible() != record.flagB) notes->ToggleBindToBible();
    }
    Place(window, record, minimized);
  }
}

void WindowSetup::RestoreNoteSet(const DesktopRecord& record, bool minimized) {
  const std::filesystem::path path(record.name);
  std::error_code error;
  // The overload with an error code does not throw, so a path that is missing, unreadable or a
  // directory just restores nothing.
  if (record.name.empty() || !std::filesystem::is_regular_file(path, error)) return;
  NotesWindow* notes = m_notes.OpenNoteSet(path);
  m_restoredNotes.emplace_back(notes);
  Activate(notes);
  if (record.flagA) notes->ChooseNormalMoving();
  if (notes->BoundToBible() != record.flagB) notes->ToggleBindToBible();
  Place(notes, record, minimized);
}

void WindowSetup::RestoreResults(const DesktopRecord& record, bool minimized) {
  const ProgramData& data = m_frame.Data();
  // Must precede the clamp, whose upper bound would be -1 without versions.
  if (data.versions.empty()) return;
  // The Finder's slot is held to the loaded versions: slot 5 with three versions becomes 2, and -1
  // becomes 0. Without a Finder the first version is used.
  const int slot = m_finder != nullptr ? std::clamp(m_finder->VersionSlot(), 0, int(data.versions.size()) - 1) : 0;
  auto* results = new ResultsWindow(m_frame.Data(), m_frame, m_finder, slot);
  QMdiSubWindow* sub = m_frame.AddChild(results);
  sub->setWindowFlags(ResultsWindow::SubWindowFlags());
  Activate(results);
  Place(results, record, minimized);
}

}  // namespace vbl::ui
