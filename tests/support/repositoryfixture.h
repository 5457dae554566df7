// A SWORD repository for the tests, made from Debian's SWORD modules and
// served on the loopback address by tests/support/repository_server.py (a
// server that can stall, cut a transfer, ignore a Range, answer slowly,
// damage bytes or lack files; see there), started and stopped with the
// object.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vbl::test {

struct RepositoryEntry {
  std::string conf;     // in /usr/share/sword/mods.d, e.g. "nave.conf"
  std::string folder;   // the module's files, e.g. "modules/lexdict/zld/nave"
  std::string version;  // written as Version= into the repository's conf
};

// Fills `root` with mods.d.tar.gz and the entries' files. Throws
// std::runtime_error when tar fails.
void MakeRepository(const std::filesystem::path& root, const std::vector<RepositoryEntry>& entries);

class RepositoryServer final {
 public:
  // Serves `root`; keeps its port file and request log in `work`. It also
  // ends by itself after a minute, so that no test can leave it running.
  RepositoryServer(const std::filesystem::path& root, const std::filesystem::path& work);
  ~RepositoryServer();
  RepositoryServer(const RepositoryServer&) = delete;
  RepositoryServer& operator=(const RepositoryServer&) = delete;

  // The repository's address when its module files are sent in `mode`
  // ("plain", "slow", "cut", ...).
  std::string Url(const std::string& mode) const;
  // Every request so far, one "GET PATH RANGE" a line.
  std::string Log() const;

 private:
  std::filesystem::path m_log;
  pid_t m_pid = -1;
  std::string m_port;
};

// The same folder over FTP (anonymous, read-only), by Debian's
// python3-pyftpdlib; every file goes out as it is.
class FtpRepositoryServer final {
 public:
  FtpRepositoryServer(const std::filesystem::path& root, const std::filesystem::path& work);
  ~FtpRepositoryServer();
  FtpRepositoryServer(const FtpRepositoryServer&) = delete;
  FtpRepositoryServer& operator=(const FtpRepositoryServer&) = delete;

  // "127.0.0.1:PORT", as a master list names a host.
  std::string Host() const { return "127.0.0.1:" + m_port; }
  std::string Url() const { return "ftp://" + Host(); }

 private:
  pid_t m_pid = -1;
  std::string m_port;
};

}  // namespace vbl::test
