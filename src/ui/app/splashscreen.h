// SplashScreen is the splash window: the program's picture, a status line and a
// progress bar for the loading of the versions' tables. It stays on top of
// the other windows until the user dismisses it with a click on it or a key
// (wherever the focus is), also after everything is loaded; then it emits
// Dismissed and closes itself.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

namespace vbl::ui {

class SplashScreen final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SplashScreen)

 public:
  explicit SplashScreen(QWidget* parent = nullptr);

  // Sets the status line, painted with the next paint of the loading (the
  // event loop does not run while the data loads), at most a frame later.
  void SetStatus(const QString& text);
  QString Status() const;
  // Shows the bar at 0 of `maximum`.
  void StartProgress(int maximum);
  void StepProgress();
  void HideProgress();
  QProgressBar* ProgressBar() const { return progressBar; }

  QFrame* borderPanel = nullptr;
  QLabel* picture = nullptr;
  QFrame* statusPanel = nullptr;
  QLabel* statusLabel;  // status line
  QProgressBar* progressBar = nullptr;
  QLabel* licenceLabel;  // the fixed line: name and licence

 signals:
  void Dismissed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Dismiss();
  // Marks `part` as changed, and paints what changed and lets the other
  // events through unless that was done less than kPaintInterval ago: a step
  // of the loading takes about a millisecond, and painting each one (a
  // round trip to the display) took longer than the loading itself.
  void Repaint(QWidget* part);

  static constexpr qint64 kPaintInterval = 16;  // ms, a frame of the display
  bool m_dismissed = false;
  QElapsedTimer m_sincePaint;  // since Repaint last painted
  int m_steps = 0;  // of the progress; the bar takes them when Repaint paints
};

}  // namespace vbl::ui
