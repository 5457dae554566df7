// ReadAloud reads the active text window aloud through a SpeechEngine: from
// the verse of the caret on through the chapter and the chapters after it,
// verse by verse, marking the verse being read (its text selected) and
// keeping the window on it. It serves the Bible menu's Read aloud, Pause
// reading, Reading speed and Stop reading after commands and the Read aloud
// toolbar button. One reading runs at a time; it stops when its window
// closes, at the end of the version, or as Stop reading after says (a timed
// stop counts from the start of each reading). The speed and the stop
// choice are options of Settings, kept from one run to the next.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "core/pages/readingcourse.h"

namespace vbl::ui {

class MainWindow;
class SpeechEngine;
class TextWindow;

class ReadAloud final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ReadAloud)

 public:
  // The rates of the Reading speed items, slow to very fast.
  static constexpr double kRates[] = {-0.4, 0.0, 0.35, 0.7};
  // The minutes of the Stop reading after items that end by time.
  static constexpr int kStopMinutes[] = {15, 30, 60};

  // Serves the frame's reading commands with `engine`, which must outlive
  // the frame. The object belongs to the frame.
  static ReadAloud* Install(MainWindow& frame, SpeechEngine& engine);

  // Starts reading the active text window at its caret verse, or stops.
  void Toggle();
  void Start(TextWindow& window);
  void Stop();
  void TogglePause();
  bool Reading() const { return m_course.has_value(); }
  bool Paused() const { return m_paused; }
  // The verse being read (a verse number of the window's map); -1 when none.
  int VerseBeingRead() const;
  // Reading speed item `index` of kRates; an index outside it does nothing.
  void SetSpeed(int index);
  // Stop reading after: never (-1), the end of the chapter (0), or
  // kStopMinutes[choice - 1] minutes into the reading (1 .. 3), from now
  // when one is running. A choice outside -1 .. 3 does nothing.
  void SetStopAfter(int choice);
  // The minutes of the timed stop chosen; 0 when it does not end by time.
  int StopMinutes() const;
  // Whether the timed stop is counting down (only while reading).
  bool StopTimerRunning() const { return m_stopTimer.isActive(); }

 private:
  ReadAloud(MainWindow& frame, SpeechEngine& engine);
  void SpeakCurrent();
  void OnSpoken();
  // Selects the verse being read in the window's pane, moving the window
  // there when the verse is not on its page.
  void MarkVerse(int verse);
  void ShowState();
  // Counts the minutes of the timed stop from now, when one is chosen.
  void StartStopTimer();

  MainWindow& m_frame;
  SpeechEngine& m_engine;
  QPointer<TextWindow> m_window;
  int m_slot = 0;
  std::optional<ReadingCourse> m_course;
  bool m_paused = false;
  int m_stopChoice = -1;
  bool m_stopAtChapterEnd = false;
  // Counts down the minutes of Stop reading after; the reading ends with the
  // verse it is in when it runs out.
  QTimer m_stopTimer;
  bool m_stopDue = false;
};

}  // namespace vbl::ui
