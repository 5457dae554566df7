// SingleInstance keeps one running program per user and data directory: the
// first instance listens on a local socket in the user's private runtime
// directory (see runtimedirectory.h), named from the user and the data
// directory; a later start connects to it, asks it to come forward and ends.
// Only a socket of this user whose listener runs as this user counts as a
// running instance. Two programs on different data directories run side by
// side.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>

class QLocalServer;

namespace vbl::ui {

class SingleInstance final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SingleInstance)

 public:
  explicit SingleInstance(const std::filesystem::path& dataDir, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when another instance of this user runs; it has been asked to come
  // forward. Otherwise this instance starts listening (replacing whatever
  // held the socket's name) and returns false; without a private runtime
  // directory it runs alone. Reads no file.
  bool ActivateRunningInstance();

  // The socket's path; empty without a private runtime directory.
  const QString& ServerName() const { return m_name; }

 signals:
  // A later start asked this instance to come forward.
  void ActivationRequested();

 private:
  QString m_name;
  QLocalServer* m_server = nullptr;
};

}  // namespace vbl::ui
