/*
 * Builds a SWORD repository folder out of the modules installed on the system and runs the Python
 * servers that offer it to tests. MakeRepository must come first, since a server only gets the
 * folder's path. Both server classes share StartServer, which learns the port through a file the
 * child writes, and StopServer, which their destructors call.
 */
#include "support/repositoryfixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

#include "core/base/files.h"
#include "support/tempdir.h"

namespace vbl::test {

namespace fs = std::filesystem;
namespace {

// Starts `argv` (a server that writes its port to `portFile`), waits for the
// port; returns the child's pid and the port ("0" when it never came).
pid_t StartServer(const std::vector<std::string>& argv, const fs::path& portFile, std::string& port) {
  // A port file left by an earlier server would end the wait below at once with the wrong port.
  fs::remove(portFile);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // execvp needs an array that ends in a null pointer. If it fails, the child leaves by _exit,
    // so the parent's exit handlers and buffers are not run twice.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  // Waits at most 400 times 25 ms, which is 10 seconds.
  for (int i = 0; i < 400 && !fs::exists(portFile); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  port = fs::exists(portFile) ? ReadWholeFile(portFile) : std::string("0");
  return pid;
}

// SIGKILL cannot be ignored, so the waitpid after it returns soon and leaves no zombie.
void StopServer(pid_t pid) {
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

}  // namespace

void MakeRepository(const fs::path& root, const std::vector<RepositoryEntry>& entries) {
  const fs::path system = "/usr/share/sword";
  fs::remove_all(root);
  fs::create_directories(root / "mods.d");
  for (const RepositoryEntry& e : entries) {
    std::string text = ReadWholeFile(system / "mods.d" / e.conf);
    // The newline in front matches the key only at the start of a line. With its 9 characters,
    // "\nVersion=1.2\n" found at 0 has its value from 9 up to the newline at 12, so 3 characters
    // are replaced.
    const size_t at = text.find("\nVersion=");
    if (at == std::string::npos) {
      text += "\nVersion=" + e.version + "\n";
    } else {
      text.replace(at + 9, text.find('\n', at + 1) - at - 9, e.version);
    }
    TempDir::WriteFile(root / "mods.d" / e.conf, text);
    fs::create_directories(root / e.folder);
    fs::copy(system / e.folder, root / e.folder, fs::copy_options::overwrite_existing | fs::copy_options::recursive);
  }
  // With -C the archive's names begin at mods.d. The loose folder goes afterwards, so the .conf
  // files are found only in the archive.
  const std::string tar = "tar -czf '" + (root / "mods.d.tar.gz").string() + "' -C '" + root.string() + "' mods.d";
  if (std::system(tar.c_str()) != 0) throw std::runtime_error("tar failed for " + root.string());
  fs::remove_all(root / "mods.d");
}

RepositoryServer::RepositoryServer(const fs::path& root, const fs::path& work) : m_log(work / "server.log") {
  m_pid = StartServer({"python3", VBL_REPOSITORY_SERVER, root.string(), (work / "server.port").string(), m_log.string(),
                       "60"},
                      work / "server.port", m_port);
}

RepositoryServer::~RepositoryServer() { StopServer(m_pid); }

std::string RepositoryServer::Url(const std::string& mode) const {
  return "http://127.0.0.1:" + m_port + "/" + mode;
}

std::string RepositoryServer::Log() const { return fs::exists(m_log) ? ReadWholeFile(m_log) : std::string(); }

// Debian's python, which holds Debian's python3-pyftpdlib.
FtpRepositoryServer::FtpRepositoryServer(const fs::path& root, const fs::path& work) {
  m_pid = StartServer({"/usr/bin/python3", VBL_FTP_REPOSITORY_SERVER, root.string(), (work / "ftp.port").string(), "60"},
                      work / "ftp.port", m_port);
}

FtpRepositoryServer::~FtpRepositoryServer() { StopServer(m_pid); }

}  // namespace vbl::test
