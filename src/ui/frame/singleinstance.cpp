#include "ui/frame/singleinstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <unistd.h>

namespace vbl::ui {
namespace {

constexpr int kConnectTimeoutMs = 500;
const QByteArray kActivate = "activate\n";

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& dataDir, QObject* parent) : QObject(parent) {
  std::error_code error;
  std::filesystem::path canonical = std::filesystem::weakly_canonical(dataDir, error);
  if (error) canonical = dataDir;
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString(canonical.string()), QCryptographicHash::Sha1).toHex().left(16);
  m_name = QStringLiteral("verbalumen-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::ActivateRunningInstance() {
  QLocalSocket socket;
  socket.connectToServer(m_name);
  if (socket.waitForConnected(kConnectTimeoutMs)) {
    socket.write(kActivate);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
  }
  // Nobody answers: a socket file left by a crashed instance is stale.
  QLocalServer::removeServer(m_name);
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!m_server->listen(m_name)) return false;  // run alone all the same
  connect(m_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QLocalSocket::readyRead, this, [this, client] {
        if (client->readAll().contains(kActivate.trimmed())) emit ActivationRequested();
      });
    }
  });
  return false;
}

}  // namespace vbl::ui
