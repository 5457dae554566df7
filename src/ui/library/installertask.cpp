#include "ui/library/installertask.h"

#include <QMetaObject>
#include <chrono>
#include <exception>

namespace vbl::ui {

InstallerTask::InstallerTask(QObject* parent) : QObject(parent) {}

InstallerTask::~InstallerTask() {
  m_cancelled = true;
  if (m_thread.joinable()) m_thread.join();
}

void InstallerTask::TellModuleDone(const QString& module) {
  QMetaObject::invokeMethod(this, [this, module] { emit ModuleDone(module); }, Qt::QueuedConnection);
}

void InstallerTask::Start(Step step) {
  if (m_thread.joinable()) m_thread.join();
  m_cancelled = false;
  m_running = true;
  m_thread = std::thread([this, step = std::move(step)] {
    // At most about twenty reports a second of one step reach the dialog.
    std::string lastStep;
    auto lastTold = std::chrono::steady_clock::time_point();
    const InstallProgress progress = [&, this](const std::string& module, const std::string& what, uint64_t done,
                                               uint64_t total) {
      const auto now = std::chrono::steady_clock::now();
      const std::string stepName = module + "\n" + what;
      if (stepName == lastStep && now - lastTold < std::chrono::milliseconds(50) && done != total) return !m_cancelled;
      lastStep = stepName;
      lastTold = now;
      QMetaObject::invokeMethod(
          this,
          [this, module = QString::fromStdString(module), what = QString::fromStdString(what), done, total] {
            if (m_running) emit Progress(module, what, done, total);
          },
          Qt::QueuedConnection);
      return !m_cancelled;
    };
    QStringList report;
    try {
      report = step(progress);
    } catch (const std::exception& e) {
      report << QString::fromStdString(e.what());
    }
    // The destructor joins before the object goes, so `this` outlives the
    // queued call; the call runs on the task's thread after every progress.
    QMetaObject::invokeMethod(
        this,
        [this, report] {
          m_running = false;
          emit Finished(report);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace vbl::ui
