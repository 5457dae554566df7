// QtSpeechEngine is the program's SpeechEngine: Qt's text-to-speech module,
// which speaks through speech-dispatcher (and espeak-ng's voices) on Debian.
// It is the one place that uses the module; nothing else links it. The
// synthesiser is started when reading aloud first asks for it, not at
// start-up.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTextToSpeech>
#include <functional>

#include "ui/views/speechengine.h"

namespace vbl::ui {

class QtSpeechEngine final : public QObject, public SpeechEngine {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(QtSpeechEngine)

 public:
  explicit QtSpeechEngine(QObject* parent = nullptr);

  bool Available() override;
  void Say(const QString& text, std::function<void()> done) override;
  void Pause() override;
  void Resume() override;
  void Stop() override;
  void SetRate(double rate) override;
  bool SetLanguage(const QString& language) override;

 private:
  // The synthesiser, made on first use; nullptr when the system has none.
  QTextToSpeech* Speech();
  void OnStateChanged(QTextToSpeech::State state);

  QTextToSpeech* m_speech = nullptr;
  bool m_tried = false;
  // Runs when the text being spoken reaches its end.
  std::function<void()> m_done;
  // Set from Say until the synthesiser has started on the text, so that the
  // Ready it reports for the text it leaves is not taken for the end.
  bool m_starting = false;
  double m_rate = 0;
};

}  // namespace vbl::ui
