/*
 * Derives a socket path from the user id and the data directory, and uses it both to find a
 * running program and to be found by later starts. The constructor only works out the path.
 * ActivateRunningInstance first acts as a client on it and, when no fitting listener answers,
 * becomes the server itself. Both ends check that the peer runs as this user before they act on
 * the connection. An empty path switches the whole exchange off.
 */
#include "ui/frame/singleinstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

#include "ui/frame/runtimedirectory.h"

namespace vbl::ui {
namespace {

constexpr int kConnectTimeoutMs = 500;
const QByteArray kActivate = "activate\n";

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& dataDir, QObject* parent) : QObject(parent) {
  std::error_code error;
  // Two spellings of one directory, such as a path through a symbolic link, must give the same
  // hash. weakly_canonical also accepts a path whose last parts do not exist yet.
  std::filesystem::path canonical = std::filesystem::weakly_canonical(dataDir, error);
  if (error) canonical = dataDir;
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(canonical.string()), QCryptographicHash::Sha1).toHex().left(16);
  const QString name = QStringLiteral("verbalumen-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
  if (const auto runtime = PrivateRuntimeDirectory()) {
    m_name = QString::fromStdString((*runtime / name.toStdString()).string());
  } else {
    qWarning("verbalumen: neither $XDG_RUNTIME_DIR nor a folder verbalumen-instance in the cache "
             "directory ($XDG_CACHE_HOME, else ~/.cache) is a folder of this user closed to others, "
             "so this start cannot tell whether another one runs and runs alone");
  }
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::ActivateRunningInstance() {
  if (m_name.isEmpty()) return false;  // no private place for the socket: run alone
  const std::filesystem::path path = m_name.toStdString();
  if (IsOwnSocket(path)) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (socket.waitForConnected(kConnectTimeoutMs) && PeerIsThisUser(int(socket.socketDescriptor()))) {
      socket.write(kActivate);
      socket.waitForBytesWritten(kConnectTimeoutMs);
      socket.disconnectFromServer();
      return true;
    }
  }
  // No instance of ours answers: what holds the name (a socket left by a
  // crashed instance, a plain file, a stranger's socket) goes, and this
  // instance takes the name in its private directory.
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(m_name)) {
    qWarning("verbalumen: cannot listen on %s (%s); this start runs alone", qPrintable(m_name),
             qPrintable(m_server->errorString()));
    return false;
  }
  connect(m_server, &QLocalServer::newConnection, this, [this] {
    // One signal may stand for several waiting clients, so the queue is drained until it gives
    // null.
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
      if (!PeerIsThisUser(int(client->socketDescriptor()))) {
        client->abort();
        client->deleteLater();
        continue;
      }
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QLocalSocket::readyRead, this, [this, client] {
        // The newline is trimmed off for the comparison, so the word counts even when its line end
        // has not arrived yet.
        if (client->readAll().contains(kActivate.trimmed())) emit ActivationRequested();
      });
    }
  });
  return false;
}

}  // namespace vbl::ui
