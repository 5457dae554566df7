// InstallerTask runs one long step of the module installer (reading the
// repositories' lists, installing modules) on a thread of its own, so that
// the dialog that started it keeps painting its progress and Cancel reaches
// the step within a fraction of a second. Progress and the end come back to
// the task's thread as signals. One step at a time; the installer the step
// uses must not be touched by anyone else until Finished.
#pragma once

#include <QObject>
#include <QStringList>
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "repository/moduleinstaller.h"

namespace vbl::ui {

class InstallerTask final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(InstallerTask)

 public:
  // Runs on the task's thread: does the step, telling `progress` how far it
  // is (progress returns false once Cancel was asked for), and returns the
  // report's lines. An exception that escapes becomes the report's last line.
  using Step = std::function<QStringList(const InstallProgress& progress)>;

  explicit InstallerTask(QObject* parent = nullptr);
  // Cancels a step still running and waits for it.
  ~InstallerTask() override;

  // Starts `step`. REQUIRES: !Running().
  void Start(Step step);
  // Asks the running step to stop; Finished follows.
  void Cancel() { m_cancelled = true; }
  bool Running() const { return m_running; }
  bool CancelAsked() const { return m_cancelled; }
  // Sends ModuleDone from the step's thread (queued to the task's).
  void TellModuleDone(const QString& module);

 signals:
  void Progress(const QString& module, const QString& step, quint64 done, quint64 total);
  // A module was installed or updated while the step goes on.
  void ModuleDone(const QString& module);
  void Finished(const QStringList& report);

 private:
  std::thread m_thread;
  std::atomic<bool> m_cancelled{false};
  bool m_running = false;
};

}  // namespace vbl::ui
