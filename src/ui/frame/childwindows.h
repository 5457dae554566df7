// ChildWindows keeps the main window's document windows (text, results,
// notes and library windows) in its MDI area: it adds them, lists them (the
// most recently active first), finds the active one and, as the activation
// moves, calls OnDeactivated on the child that loses it, OnActivated on the
// one that gains it and then has the frame's commands follow the new one
// (FrameCommands::UpdateCommands). A child is the sub-window's widget, or the
// sub-window itself where it is the form.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vbl::ui {

class MainWindow;
class TextWindowPort;

class ChildWindows final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ChildWindows)

 public:
  // Watches `area`, which the frame owns.
  ChildWindows(MainWindow& frame, QMdiArea* area);

  // Adds `child` to the area and shows it; it is deleted when closed. While
  // the frame is not closing, a child's going away re-tiles (smart tiling)
  // and, for the last child, turns the context buttons off.
  QMdiSubWindow* Add(QWidget* child);
  // Every child in the frame's child order: the most recently active first.
  std::vector<QWidget*> All() const;
  QWidget* Active() const;
  // The active child as a text window that is not being destroyed, or nullptr.
  TextWindowPort* ActiveTextWindow() const;
  bool AnyLiveTextWindow() const;
  void Activate(QWidget* child);
  // The sub-windows in creation order, without text windows being destroyed.
  QList<QMdiSubWindow*> LiveSubWindows() const;
  // Stops listening to the area and its windows (the frame is going away).
  void Detach();

 signals:
  // The active child changed (nullptr: none), after its handlers and the
  // commands' update.
  void ActiveChanged(QWidget* child);

 private:
  void OnSubWindowActivated(QMdiSubWindow* window);
  void OnChildGone();

  MainWindow& m_frame;
  QMdiArea* m_area;
  // The child that ran OnActivated last, so that it gets its OnDeactivated.
  QPointer<QMdiSubWindow> m_activeSubWindow;
};

}  // namespace vbl::ui
