// Reading aloud on the bundled King James Version and Reina-Valera: what is
// handed to the speech engine verse by verse, the verse mark and the window
// following it, pause, stop, speed, the end of the chapter and the voice of
// the version's language. The engine is a double that records what it is
// given and speaks each text when the test says so.
#include <QAction>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QTest>
#include <QTextCursor>

#include "support/tempdir.h"
#include "ui/app/commandguard.h"
#include "ui/app/loadingsequence.h"
#include "ui/frame/framecommands.h"
#include "ui/frame/mainwindow.h"
#include "ui/frame/optionsdialog.h"
#include "ui/views/mainframelink.h"
#include "ui/views/readaloud.h"
#include "ui/views/richtextview.h"
#include "ui/views/speechengine.h"
#include "ui/views/textwindow.h"

namespace vbl::ui {
namespace {

class RecordingSpeech final : public SpeechEngine {
 public:
  bool available = true;
  QStringList said;
  QStringList calls;
  QString language;
  double rate = 0;
  std::function<void()> pending;

  bool Available() override { return available; }
  void Say(const QString& text, std::function<void()> done) override {
    said << text;
    pending = std::move(done);
  }
  void Pause() override { calls << QStringLiteral("pause"); }
  void Resume() override { calls << QStringLiteral("resume"); }
  void Stop() override {
    calls << QStringLiteral("stop");
    pending = nullptr;
  }
  void SetRate(double r) override { rate = r; }
  bool SetLanguage(const QString& l) override {
    language = l;
    return true;
  }
  // The text being spoken reaches its end.
  void Finish() {
    if (auto done = std::exchange(pending, nullptr)) done();
  }
};

// The text of the verse selected in the window's pane.
QString Mark(const TextWindow& window) { return window.Pane()->textCursor().selectedText(); }

}  // namespace

class ReadAloudTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    DataLocations locations = DataLocations::Portable(std::filesystem::path(VBL_DATA_DIR));
    locations.configDir = m_config.Path();
    locations.portable = false;
    LoadProgramData(m_data, locations, nullptr, nullptr);
    SetErrorBoxForTests([this](const QString& text) { m_messages << text; });
  }
  void init() {
    m_messages.clear();
    m_data.settings->Options().readingSpeed = 1;
    m_data.settings->Options().stopReadingAfter = -1;
    StartRun();
  }
  void cleanup() {
    m_frame.reset();
  }

  TextWindow* OpenAt(const QString& abbreviation, int book, int chapter, int verse) {
    for (size_t slot = 0; slot < m_data.versions.size(); ++slot) {
      if (QString::fromStdString(m_data.versions[slot]->Abbreviation()) != abbreviation) continue;
      const int v = m_data.MapOf(int(slot)).VerseNumberOf(book, chapter, verse);
      auto* window = qobject_cast<TextWindow*>(m_frame->OpenVersionWindow(int(slot), v));
      if (window) {
        qobject_cast<QMdiSubWindow*>(window->parentWidget())->resize(700, 300);
        QCoreApplication::processEvents();
      }
      return window;
    }
    return nullptr;
  }

  // From the caret verse on, verse by verse, each verse marked as it is
  // read, into the next chapter (which is announced) and the window keeping
  // up with it.
  void readsVerseByVerseAndMarksTheVerseBeingRead() {
    TextWindow* window = OpenAt(QStringLiteral("KJV"), 1, 1, 29);
    QVERIFY(window);
    m_frame->Commands().Trigger(FrameCommand::kReadAloud);
    QVERIFY(m_reader->Reading());
    QVERIFY(m_frame->Commands().IsChecked(FrameCommand::kReadAloud));
    QCOMPARE(m_speech.language, QStringLiteral("en"));
    const struct {
      int verse;  // of chapter 1, or 2:n as 100 + n
      const char* starts;
      const char* marked;
    } expected[] = {
        {29, "And God said, Behold, I have given you every herb", "Behold, I have given you"},
        {30, "And to every beast of the earth", "And to every beast"},
        {31, "And God saw every thing that he had made", "and, behold, it was very good"},
        {101, "Genesis 2. Thus the heavens and the earth were finished", "Thus the heavens"},
        {102, "And on the seventh day God ended his work", "seventh day"},
    };
    const VerseMap& map = m_data.MapOf(window->VersionSlot());
    for (const auto& e : expected) {
      const int verse = e.verse > 100 ? map.VerseNumberOf(1, 2, e.verse - 100) : map.VerseNumberOf(1, 1, e.verse);
      QVERIFY2(m_speech.said.last().startsWith(QString::fromUtf8(e.starts)), qPrintable(m_speech.said.last()));
      QCOMPARE(m_reader->VerseBeingRead(), verse);
      QVERIFY2(Mark(*window).contains(QString::fromUtf8(e.marked)), qPrintable(Mark(*window)));
      QVERIFY(window->Position() <= verse);
      m_speech.Finish();
    }
    // Brackets of italics are not read.
    QVERIFY(!m_speech.said.join(QLatin1Char(' ')).contains(QLatin1Char('[')));
    QCOMPARE(m_speech.said.size(), 6);
    // Reading on past the page moved the window on to the verse.
    for (int i = 0; i < 30; ++i) m_speech.Finish();
    const int reading = m_reader->VerseBeingRead();
    QVERIFY(window->Position() <= reading);
    QVERIFY2(Mark(*window).size() > 10, qPrintable(Mark(*window)));
    QVERIFY2(Mark(*window).contains(m_speech.said.last().right(20)), qPrintable(Mark(*window)));
    QVERIFY(m_messages.isEmpty());
  }

  // In compare mode and in parallel columns the verse being read is marked
  // too, in the window's own version: its entry on the compare page, its
  // cell in the parallel row, and the window follows the reading.
  void comparePagesAndParallelColumnsMarkTheVerseBeingRead_data() {
    QTest::addColumn<bool>("parallel");
    QTest::addColumn<bool>("ownVersionCompared");
    QTest::newRow("compare mode") << false << true;
    QTest::newRow("compare mode, own version not in the list") << false << false;
    QTest::newRow("parallel columns") << true << true;
    QTest::newRow("parallel columns, own version not in the list") << true << false;
  }
  void comparePagesAndParallelColumnsMarkTheVerseBeingRead() {
    QFETCH(bool, parallel);
    QFETCH(bool, ownVersionCompared);
    TextWindow* window = OpenAt(QStringLiteral("KJV"), 1, 1, 1);
    QVERIFY(window);
    QListWidget* compared = m_frame->Options()->compareVersionsList;
    QVERIFY(compared->count() >= 2);
    if (!ownVersionCompared) compared->item(window->VersionSlot())->setSelected(false);
    if (parallel) {
      window->ToggleParallelColumns();
      QVERIFY(window->ParallelColumns());
    } else {
      window->ToggleCompareMode();
      QVERIFY(window->CompareMode());
    }
    m_frame->Commands().Trigger(FrameCommand::kReadAloud);
    const VerseMap& map = m_data.MapOf(window->VersionSlot());
    for (int i = 0; i < 40; ++i) {
      const int verse = m_reader->VerseBeingRead();
      QVERIFY(verse >= 0);
      const QString mark = Mark(*window);
      if (ownVersionCompared) {
        // A few words from the middle of the text being read.
        const QString said = m_speech.said.last();
        const QString words = said.mid(said.size() / 2 - 8, 16).trimmed();
        QVERIFY2(mark.contains(words), qPrintable(QStringLiteral("verse %1: \"%2\" not in the mark \"%3\"")
                                                      .arg(map.VerseRefAt(verse).verse).arg(words, mark)));
        // The window's own entry or cell alone, not the other versions'.
        QVERIFY2(mark.size() < said.size() + 20, qPrintable(mark));
      } else {
        // The version being read is not shown: the verse's whole page or row is.
        QVERIFY2(mark.size() > 40, qPrintable(mark));
      }
      QVERIFY(window->Position() <= verse);
      if (!parallel) QCOMPARE(window->Position(), verse);
      m_speech.Finish();
    }
    QVERIFY2(window->Position() > map.VerseNumberOf(1, 1, 5), "the window did not follow the reading");
    QVERIFY(m_messages.isEmpty());
  }

  void pauseStopAndSpeedReachTheEngine() {
    TextWindow* window = OpenAt(QStringLiteral("KJV"), 43, 3, 16);
    QVERIFY(window);
    FrameCommands& commands = m_frame->Commands();
    QVERIFY(!commands.IsEnabled(FrameCommand::kPauseReading));
    commands.Trigger(FrameCommand::kReadFast);
    QCOMPARE(m_speech.rate, ReadAloud::kRates[2]);
    commands.Trigger(FrameCommand::kReadAloud);
    QVERIFY2(m_speech.said.first().startsWith(QStringLiteral("For God so loved the world")),
             qPrintable(m_speech.said.join(QLatin1Char('|')) + QString::number(window->CaretVerseNumber())));
    commands.Trigger(FrameCommand::kPauseReading);
    QVERIFY(m_reader->Paused());
    QVERIFY(commands.IsChecked(FrameCommand::kPauseReading));
    commands.Trigger(FrameCommand::kPauseReading);
    QCOMPARE(m_speech.calls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume")}));
    commands.Trigger(FrameCommand::kReadAloud);  // the same command stops
    QVERIFY(!m_reader->Reading());
    QVERIFY(!commands.IsChecked(FrameCommand::kReadAloud));
    QCOMPARE(m_speech.calls.last(), QStringLiteral("stop"));
    // An end that comes after the stop reads nothing more.
    const int said = int(m_speech.said.size());
    m_speech.Finish();
    QCOMPARE(int(m_speech.said.size()), said);
  }

  void stopsAtTheEndOfTheChapterOrWhenItsWindowCloses() {
    TextWindow* window = OpenAt(QStringLiteral("KJV"), 19, 117, 1);  // Psalm 117: two verses
    QVERIFY(window);
    m_frame->Commands().Trigger(FrameCommand::kStopAtChapterEnd);
    m_frame->Commands().Trigger(FrameCommand::kReadAloud);
    m_speech.Finish();
    QVERIFY(m_reader->Reading());
    m_speech.Finish();
    QVERIFY2(!m_reader->Reading(), qPrintable(m_speech.said.join(QLatin1Char('|'))));
    QCOMPARE(m_speech.said.size(), 2);

    m_frame->Commands().Trigger(FrameCommand::kStopReadingNever);
    m_frame->Commands().Trigger(FrameCommand::kReadAloud);
    QVERIFY(m_reader->Reading());
    window->parentWidget()->close();
    QCoreApplication::processEvents();
    m_speech.Finish();
    QVERIFY(!m_reader->Reading());
  }

  // The speed and the stop are options: the next run (a new frame and
  // reader on the same settings) starts with them, and a timed stop counts
  // from the start of the reading, not from the start of the program.
  void speedAndStopChoicesAreKeptForTheNextRun() {
    m_frame->Commands().Trigger(FrameCommand::kReadVeryFast);
    m_frame->Commands().Trigger(FrameCommand::kStopAfter30);
    QCOMPARE(m_data.settings->Options().readingSpeed, 3);
    QCOMPARE(m_data.settings->Options().stopReadingAfter, 2);
    QVERIFY(!m_reader->StopTimerRunning());

    m_frame.reset();
    StartRun();
    QCOMPARE(m_speech.rate, ReadAloud::kRates[3]);
    QVERIFY(m_frame->Commands().IsChecked(FrameCommand::kReadVeryFast));
    QVERIFY(m_frame->Commands().IsChecked(FrameCommand::kStopAfter30));
    QCOMPARE(m_reader->StopMinutes(), 30);
    QVERIFY(!m_reader->StopTimerRunning());
    QVERIFY(OpenAt(QStringLiteral("KJV"), 1, 1, 1));
    m_frame->Commands().Trigger(FrameCommand::kReadAloud);
    QVERIFY(m_reader->StopTimerRunning());
    m_frame->Commands().Trigger(FrameCommand::kReadAloud);
    QVERIFY(!m_reader->StopTimerRunning());
  }

  // Stored values that are no item give the defaults, never a crash.
  void storedChoicesOutsideTheItemsGiveTheDefaults_data() {
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("stop");
    QTest::newRow("too high") << 4 << 4;
    QTest::newRow("too low") << -1 << -2;
    QTest::newRow("far out") << 1000000 << -1000000;
  }
  void storedChoicesOutsideTheItemsGiveTheDefaults() {
    QFETCH(int, speed);
    QFETCH(int, stop);
    m_frame.reset();
    m_data.settings->Options().readingSpeed = speed;
    m_data.settings->Options().stopReadingAfter = stop;
    StartRun();
    QCOMPARE(m_speech.rate, ReadAloud::kRates[1]);
    QVERIFY(m_frame->Commands().IsChecked(FrameCommand::kReadNormal));
    QVERIFY(m_frame->Commands().IsChecked(FrameCommand::kStopReadingNever));
    QCOMPARE(m_data.settings->Options().readingSpeed, 1);
    QCOMPARE(m_data.settings->Options().stopReadingAfter, -1);
  }

  void aSpanishVersionIsReadWithASpanishVoice() {
    TextWindow* window = OpenAt(QStringLiteral("RV09"), 43, 1, 1);
    QVERIFY(window);
    m_frame->Commands().Trigger(FrameCommand::kReadAloud);
    QCOMPARE(m_speech.language, QStringLiteral("es"));
    QVERIFY2(m_speech.said.first().startsWith(QStringLiteral("EN el principio era el Verbo")),
             qPrintable(m_speech.said.first()));
  }

  void withoutASynthesiserItSaysWhatToInstall() {
    m_speech.available = false;
    QVERIFY(OpenAt(QStringLiteral("KJV"), 1, 1, 1));
    m_frame->Commands().Trigger(FrameCommand::kReadAloud);
    QVERIFY(!m_reader->Reading());
    QVERIFY(!m_frame->Commands().IsChecked(FrameCommand::kReadAloud));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().contains(QStringLiteral("speech-dispatcher")));
  }

 private:
  // A frame with its reader, as the program's start makes them, on the
  // settings as they are.
  void StartRun() {
    m_speech = RecordingSpeech();
    m_frame = std::make_unique<MainWindow>(m_data);
    MainFrameLink::Install(*m_frame);
    m_frame->SetOptions(new OptionsDialog(m_data, *m_frame));
    m_reader = ReadAloud::Install(*m_frame, m_speech);
    m_frame->SetSmartTiling(false);
    m_frame->resize(900, 700);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
  }

  test::TempDir m_config;
  ProgramData m_data;
  RecordingSpeech m_speech;
  std::unique_ptr<MainWindow> m_frame;
  ReadAloud* m_reader = nullptr;
  QStringList m_messages;
};

}  // namespace vbl::ui

QTEST_MAIN(vbl::ui::ReadAloudTest)
#include "readaloud_test.moc"
