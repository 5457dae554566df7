/*
 * Runs a reading as a loop of callbacks: Start builds the course of verses, SpeakCurrent marks one
 * and hands its text to the engine, and the engine's report comes to OnSpoken, which moves the
 * course on and speaks again or stops. A reading exists exactly while m_course holds a value,
 * paused or not. Stop clears the course, window, pause and timer together, and Start calls it
 * first, so nothing of one reading reaches the next.
 */
#include "ui/views/readaloud.h"

#include <array>

#include "core/lang/messagenumbers.h"
#include "core/lang/textlanguage.h"
#include "core/settings/settings.h"
#include "ui/app/accessibletext.h"
#include "ui/app/commandguard.h"
#include "ui/app/uitext.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/views/speechengine.h"
#include "ui/views/textwindow.h"
#include "ui/views/verseonpage.h"

namespace vbl::ui {
namespace {

// Verses read to tell the version's language by.
constexpr int kLanguageSample = 60;

// A command's position here is its index into kRates and the value kept in the settings, so both
// lists must keep the same order and length.
constexpr std::array<FrameCommand, 4> kSpeedCommands = {FrameCommand::kReadSlow, FrameCommand::kReadNormal,
                                                        FrameCommand::kReadFast, FrameCommand::kReadVeryFast};
// Positions run one ahead of the choice: position 0 is choice -1 (never), and position 3 is choice
// 2, which StopMinutes turns into kStopMinutes[1], 30 minutes.
constexpr std::array<FrameCommand, 5> kStopCommands = {FrameCommand::kStopReadingNever, FrameCommand::kStopAtChapterEnd,
                                                       FrameCommand::kStopAfter15, FrameCommand::kStopAfter30,
                                                       FrameCommand::kStopAfter60};

// The language of the version in `slot`, told from its first verses.
QString VersionLanguage(const ProgramData& data, int slot) {
  const BibleVersion& version = *data.versions[size_t(slot)];
  std::vector<std::string> texts;
  const int first = version.FirstVerseNumber();
  for (int v = first; v < first + kLanguageSample && v <= version.LastVerseNumber(); ++v) {
    texts.push_back(SpokenVerse(data, slot, v).toStdString());
  }
  return QString::fromStdString(GuessTextLanguage(texts));
}

}  // namespace

ReadAloud* ReadAloud::Install(MainWindow& frame, SpeechEngine& engine) {
  auto* reader = new ReadAloud(frame, engine);
  FrameCommands& commands = frame.Commands();
  commands.OnTriggered(FrameCommand::kReadAloud, reader, [reader] { reader->Toggle(); });
  commands.OnTriggered(FrameCommand::kPauseReading, reader, [reader] { reader->TogglePause(); });
  for (size_t i = 0; i < kSpeedCommands.size(); ++i) {
    commands.OnTriggered(kSpeedCommands[i], reader, [reader, i] { reader->SetSpeed(int(i)); });
  }
  for (size_t i = 0; i < kStopCommands.size(); ++i) {
    commands.OnTriggered(kStopCommands[i], reader, [reader, i] { reader->SetStopAfter(int(i) - 1); });
  }
  return reader;
}

ReadAloud::ReadAloud(MainWindow& frame, SpeechEngine& engine) : QObject(&frame), m_frame(frame), m_engine(engine) {
  m_stopTimer.setSingleShot(true);
  // Only sets a flag: OnSpoken looks at it once the current verse has been spoken, so the timer
  // cuts no verse short.
  connect(&m_stopTimer, &QTimer::timeout, this, [this] { m_stopDue = true; });
  // The choices of the last run; one outside the items is the default.
  const Settings& settings = *frame.Data().settings;
  const int speed = settings.ReadingSpeed();
  // Checked here because SetSpeed ignores an index outside kRates, which would leave no rate set
  // and no item checked; item 1 is the rate 0.0.
  SetSpeed(speed >= 0 && size_t(speed) < std::size(kRates) ? speed : 1);
  const int stop = settings.StopReadingAfter();
  SetStopAfter(stop >= -1 && stop <= int(std::size(kStopMinutes)) ? stop : -1);
}

int ReadAloud::VerseBeingRead() const { return m_course ? m_course->Verse() : -1; }

void ReadAloud::Toggle() {
  if (Reading()) {
    Stop();
    return;
  }
  if (auto* window = dynamic_cast<TextWindow*>(m_frame.ActiveTextWindow())) {
    Start(*window);
  } else {
    // Nothing starts without an active text window, so the command's check mark is set back to
    // agree with Reading().
    ShowState();
  }
}

void ReadAloud::Start(TextWindow& window) {
  Stop();
  if (!m_engine.Available()) {
    ShowState();
    ShowErrorBox(&m_frame, UiText(m_frame.Data()).Message(message::kNoSynthesiser));
    return;
  }
  const ProgramData& data = m_frame.Data();
  m_window = &window;
  m_slot = window.VersionSlot();
  const BibleVersion& version = *data.versions[size_t(m_slot)];
  const QString language = VersionLanguage(data, m_slot);
  // When no language could be told, the engine keeps the one it had.
  if (!language.isEmpty()) m_engine.SetLanguage(language);
  m_course.emplace(data.MapOf(m_slot), version.FirstVerseNumber(), version.LastVerseNumber(),
                   window.CaretVerseNumber(),
                   m_stopAtChapterEnd ? ReadingCourse::End::kEndOfChapter : ReadingCourse::End::kLastVerse);
  m_paused = false;
  StartStopTimer();
  ShowState();
  if (m_course->Finished()) {
    Stop();
    return;
  }
  SpeakCurrent();
}

void ReadAloud::Stop() {
  // Taken first, since Reading() is false once the course is gone. The course goes before the
  // engine is told to stop, so a report that still arrives finds none and OnSpoken returns.
  const bool wasReading = Reading();
  m_course.reset();
  m_window = nullptr;
  m_paused = false;
  m_stopTimer.stop();
  m_stopDue = false;
  if (wasReading) m_engine.Stop();
  ShowState();
}

void ReadAloud::TogglePause() {
  if (!Reading()) {
    ShowState();
    return;
  }
  // The stop timer is left alone here, so its minutes run on during a pause.
  m_paused = !m_paused;
  if (m_paused) {
    m_engine.Pause();
  } else {
    m_engine.Resume();
  }
  ShowState();
}

void ReadAloud::SetSpeed(int index) {
  if (index < 0 || size_t(index) >= std::size(kRates)) return;
  m_engine.SetRate(kRates[size_t(index)]);
  m_frame.Data().settings->Options().readingSpeed = index;
  m_frame.Commands().Check(kSpeedCommands[size_t(index)], true);
}

void ReadAloud::SetStopAfter(int choice) {
  if (choice < -1 || choice > int(std::size(kStopMinutes))) return;
  m_stopChoice = choice;
  m_stopAtChapterEnd = choice == 0;
  m_frame.Data().settings->Options().stopReadingAfter = choice;
  // A running reading takes the new end at once and counts its minutes afresh; otherwise the next
  // Start picks the choice up.
  if (m_course) {
    m_course->SetEnd(m_stopAtChapterEnd ? ReadingCourse::End::kEndOfChapter : ReadingCourse::End::kLastVerse);
    StartStopTimer();
  }
  m_frame.Commands().Check(kStopCommands[size_t(choice + 1)], true);
}

int ReadAloud::StopMinutes() const {
  return m_stopChoice >= 1 ? kStopMinutes[size_t(m_stopChoice - 1)] : 0;
}

void ReadAloud::StartStopTimer() {
  m_stopTimer.stop();
  m_stopDue = false;
  if (const int minutes = StopMinutes(); minutes > 0) m_stopTimer.start(std::chrono::minutes(minutes));
}

void ReadAloud::SpeakCurrent() {
  // The window may close between two verses: the QPointer is null once it is destroyed, and
  // IsDestroying covers the time before that.
  if (!m_course || m_window == nullptr || m_window->IsDestroying()) {
    Stop();
    return;
  }
  const int verse = m_course->Verse();
  const ProgramData& data = m_frame.Data();
  QString text = SpokenVerse(data, m_slot, verse);
  if (m_course->EnteredChapter()) {
    // The listener hears where a new chapter begins: "John 4".
    const VerseRef at = data.MapOf(m_slot).VerseRefAt(verse);
    text = UiText(data).BookName(at.book) + QLatin1Char(' ') + QString::number(at.chapter) + QStringLiteral(". ") + text;
  }
  MarkVerse(verse);
  m_engine.Say(text, [this] { RunCommand(&m_frame, [this] { OnSpoken(); }); });
}

void ReadAloud::OnSpoken() {
  if (!m_course) return;
  // Advance stands last because it moves the course; the tests before it end the reading without
  // moving it.
  if (m_stopDue || m_window == nullptr || m_window->IsDestroying() || !m_course->Advance()) {
    m_stopDue = false;
    Stop();
    return;
  }
  SpeakCurrent();
}

// Needs a live window, which SpeakCurrent has checked. The window moves only when the first lookup
// finds nothing, so the page stays still while the reading goes down it; if the second finds
// nothing either, the caret stays where it is.
void ReadAloud::MarkVerse(int verse) {
  TextWindow& window = *m_window;
  QTextCursor mark = VerseOnPage(window, verse, true);
  if (mark.isNull()) {
    window.SetPosition(verse);
    // At the top of the page now, though maybe longer than the pane.
    mark = VerseOnPage(window, verse, false);
  }
  if (!mark.isNull()) window.Pane()->setTextCursor(mark);
}

void ReadAloud::ShowState() {
  FrameCommands& commands = m_frame.Commands();
  commands.Check(FrameCommand::kReadAloud, Reading());
  commands.Enable(FrameCommand::kPauseReading, Reading());
  commands.Check(FrameCommand::kPauseReading, m_paused);
}

}  // namespace vbl::ui
