/*
 * Speaks one text at a time through Qt and reports its end by a callback. Say stores the callback,
 * OnStateChanged waits for the state that ends the text, and the callback then runs once from the
 * event loop. Stop drops it, so a stopped text reports no end.
 */
#include "ui/speech/qtspeechengine.h"

#include <QLocale>
#include <QTimer>
#include <algorithm>

namespace vbl::ui {

QtSpeechEngine::QtSpeechEngine(QObject* parent) : QObject(parent) {}

QTextToSpeech* QtSpeechEngine::Speech() {
  if (!m_tried) {
    // Set before the attempt, so a system without a working synthesiser is asked only once.
    m_tried = true;
    if (!QTextToSpeech::availableEngines().isEmpty()) {
      m_speech = new QTextToSpeech(this);
      if (m_speech->state() == QTextToSpeech::Error) {
        delete m_speech;
        m_speech = nullptr;
      } else {
        // Applies a rate chosen before the synthesiser existed.
        m_speech->setRate(m_rate);
        connect(m_speech, &QTextToSpeech::stateChanged, this, &QtSpeechEngine::OnStateChanged);
      }
    }
  }
  return m_speech;
}

bool QtSpeechEngine::Available() { return Speech() != nullptr; }

void QtSpeechEngine::Say(const QString& text, std::function<void()> done) {
  QTextToSpeech* speech = Speech();
  // Without a synthesiser the callback is neither kept nor run.
  if (speech == nullptr) return;
  m_done = std::move(done);
  m_starting = true;
  speech->say(text);
}

void QtSpeechEngine::OnStateChanged(QTextToSpeech::State state) {
  if (state == QTextToSpeech::Speaking) {
    m_starting = false;
    return;
  }
  if (state == QTextToSpeech::Error) {
    // A synthesiser that failed ends the reading as if the text was spoken:
    // the reader stops at the end of the version instead of waiting forever.
    m_starting = false;
  } else if (state != QTextToSpeech::Ready || m_starting) {
    return;
  }
  if (!m_done) return;
  // Run from the event loop: `done` may well say the next text.
  QTimer::singleShot(0, this, [done = std::exchange(m_done, nullptr)] { done(); });
}

void QtSpeechEngine::Pause() {
  if (m_speech != nullptr) m_speech->pause();
}

void QtSpeechEngine::Resume() {
  if (m_speech != nullptr) m_speech->resume();
}

void QtSpeechEngine::Stop() {
  // Must come before stop(), whose Ready state would otherwise count as the end of the text.
  m_done = nullptr;
  if (m_speech != nullptr) m_speech->stop();
}

void QtSpeechEngine::SetRate(double rate) {
  // Qt takes rates from -1 to 1, with 0 as normal.
  m_rate = std::clamp(rate, -1.0, 1.0);
  if (m_speech != nullptr) m_speech->setRate(m_rate);
}

bool QtSpeechEngine::SetLanguage(const QString& language) {
  QTextToSpeech* speech = Speech();
  if (speech == nullptr) return false;
  // Only the language is compared, not the country: "en_GB" takes the first English locale
  // offered.
  const QLocale::Language wanted = QLocale(language).language();
  const QList<QLocale> locales = speech->availableLocales();
  const auto match = std::find_if(locales.begin(), locales.end(),
                                  [wanted](const QLocale& locale) { return locale.language() == wanted; });
  if (match == locales.end()) return false;
  speech->setLocale(*match);
  return true;
}

}  // namespace vbl::ui
