// ChildWindows keeps the main window's document windows (text, results,
// notes and library windows) in its MDI area: it adds them, lists them (the
// most recently active first), finds the active one and, as the activation
// moves, calls OnDeactivated on the child that loses it, OnActivated on the
// one that gains it and then has the frame's commands follow the new one
// (FrameCommands::UpdateCommands). A child is the sub-window's widget, or the
// sub-window itself where it is the form.
//
// The walks over the other windows that a text window starts (synchronised
// partners, bound notes windows, the live text windows) are here too, as
// functions of an MDI area, so that they work on the frame's area and on a
// test's own.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <vector>

#include "core/app/programdata.h"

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

  // ---- walks over the children of an area ----------------------------------
  // The text windows of `area` that are not being destroyed, in creation
  // order; none for a null area.
  static std::vector<TextWindowPort*> LiveTextWindows(const QMdiArea* area);
  // The live text window of `area` that was active most recently, or null.
  static TextWindowPort* MostRecentLiveTextWindow(const QMdiArea* area);
  // Moves every synchronised live text window of `area` except the active
  // one to `verse` of map `map`, converted into its own map.
  static void Synchronise(const QMdiArea* area, const ProgramData& data, int map, int verse);
  // Every bound notes window of `area` that is not closing shows the note of
  // map-0 verse `verse` (not forced) and marks it shown once it does.
  static void ShowInBoundNotes(const QMdiArea* area, int verse);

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
