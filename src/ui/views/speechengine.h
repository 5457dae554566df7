// SpeechEngine is what reading aloud asks of a text-to-speech engine: speak a
// text and say when it is done, pause, go on, stop, a speed and a voice for a
// language. The program's engine is Qt's text-to-speech (ui/speech), made by
// the program's start-up; tests put a double in its place that records what
// it is given.
#pragma once

#include <QString>
#include <functional>

namespace vbl::ui {

class SpeechEngine {
 public:
  virtual ~SpeechEngine() = default;

  // Whether the system has a synthesiser that can speak at all.
  virtual bool Available() = 0;
  // Speaks `text` in place of what it was speaking. `done` runs, from the
  // event loop, once the text has been spoken to its end; never when Stop or
  // another Say cut it short.
  virtual void Say(const QString& text, std::function<void()> done) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  // The speed from -1 (slowest) over 0 (the voice's own) to 1 (fastest).
  virtual void SetRate(double rate) = 0;
  // Takes a voice of `language` (an ISO 639-1 code: "en", "es"); false, and
  // the voice stays, when the system has none for it.
  virtual bool SetLanguage(const QString& language) = 0;
};

}  // namespace vbl::ui
