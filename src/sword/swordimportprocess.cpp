/*
 * Runs the import worker as a child process and turns the lines it prints into module lists and
 * import results. ListSwordModules and ImportSwordModules build the arguments and pass callbacks
 * to RunWorker, which reads both output streams of the child, keeps the deadline and asks tick
 * whether to go on. RunWorker returns once the child has ended, with a WorkerEnd saying how. What
 * the worker printed counts as a result only if it also exited with status 0; otherwise its own
 * refusal or a sentence from WhyItEnded gives the reason.
 */
#include "sword/swordimportprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/base/error.h"
#include "core/base/shortquote.h"
#include "core/base/temporaryfiles.h"
#include "sword/importprotocol.h"

namespace vbl {
namespace {

constexpr const char* kHelperName = "vbl-import-sword";
// Longest single wait in poll, and so about how late a cancel or the deadline is noticed while the
// worker is quiet.
constexpr int kTickMilliseconds = 100;
constexpr size_t kKeptErrorBytes = 4096;

// How a worker ended.
struct WorkerEnd {
  bool exited = false;
  int status = 0;
  int signal = 0;
  bool timedOut = false;
  bool cancelled = false;
  std::string errorStart;  // the first bytes it wrote on standard error
};

// Owns one file descriptor, with -1 for closed. Copying is off because a second owner would close
// the same number again, which may by then belong to another file.
class Descriptor final {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  void Close() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

 private:
  int m_fd;
};

// Runs the worker with `args`, handing each line of its standard output to
// `onLine`, and `tick` (false: stop it) after each line and while it is quiet.
WorkerEnd RunWorker(const std::filesystem::path& helper, const std::vector<std::string>& args,
                    const SwordImportLimits& limits, const std::function<void(const ProtocolLine&)>& onLine,
                    const std::function<bool()>& tick) {
  int out[2], err[2];
  // O_CLOEXEC keeps these ends out of the program the child starts. The copies that dup2 puts on
  // its standard streams do not carry the flag and stay open.
  if (::pipe2(out, O_CLOEXEC) != 0) throw VblError::Io(kHelperName, std::string("no pipe: ") + std::strerror(errno));
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    throw VblError::Io(kHelperName, std::string("no pipe: ") + std::strerror(errno));
  }
  // The arguments are built before fork, since the child of a program with several threads must
  // not allocate memory before exec. argv only points into argv_strings, which therefore must not
  // change until then.
  std::vector<std::string> argv_strings{helper.string()};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  argv_strings.push_back("--memory-bytes");
  argv_strings.push_back(std::to_string(limits.memoryBytes));
  std::vector<char*> argv;
  for (std::string& arg : argv_strings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child < 0) {
    for (int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    throw VblError::Io(kHelperName, std::string("cannot start it: ") + std::strerror(errno));
  }
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
    ::execv(argv[0], argv.data());
    // Reached only when execv failed. _exit then leaves without running exit handlers or flushing
    // buffers copied from the parent.
    const char message[] = "cannot run the import worker\n";
    (void)!::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // The parent has closed its write ends by now; while it held them, read would never report the
  // end of a stream.
  Descriptor output(out[0]), errors(err[0]);

  WorkerEnd end;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.seconds);
  std::string pending;
  bool reaped = false;
  int status = 0;
  // Kills the child and waits for it, so that no zombie remains. reaped keeps the code after the
  // loop from doing this twice, when the process id may already belong to another process.
  const auto stop = [&] {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    reaped = true;
  };
  while (!reaped) {
    // A closed Descriptor gives -1, which poll skips. With both closed, poll just waits out its
    // timeout, so the loop does not spin.
    pollfd fds[2] = {{output.Get(), POLLIN, 0}, {errors.Get(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, kTickMilliseconds);
    // An interrupted poll goes on: revents are still zero, so nothing is read, but tick and the
    // deadline are looked at.
    if (ready < 0 && errno != EINTR) break;
    char buffer[65536];
    // The end of a pipe can show as POLLHUP without POLLIN; the read that returns 0 then closes
    // the stream.
    if (output.Get() >= 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      const ssize_t n = ::read(output.Get(), buffer, sizeof buffer);
      if (n <= 0) {
        output.Close();
      } else {
        pending.append(buffer, size_t(n));
        // One read may bring several lines or part of one. Whole lines are handed on and the rest
        // waits in pending: after "a", a line break and "b", a is delivered and b stays until its
        // line break comes.
        for (size_t newline; (newline = pending.find('\n')) != std::string::npos;) {
          onLine(ParseProtocolLine(std::string_view(pending).substr(0, newline)));
          pending.erase(0, newline + 1);
        }
      }
    }
    if (errors.Get() >= 0 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
      // Standard error is read even when errorStart is full, or a worker that writes a lot would
      // block on the full pipe until the deadline.
      const ssize_t n = ::read(errors.Get(), buffer, sizeof buffer);
      if (n <= 0) {
        errors.Close();
      } else if (end.errorStart.size() < kKeptErrorBytes) {
        end.errorStart.append(buffer, std::min(size_t(n), kKeptErrorBytes - end.errorStart.size()));
      }
    }
    if (tick && !tick()) {
      end.cancelled = true;
      stop();
      break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      end.timedOut = true;
      stop();
      break;
    }
    // While a stream is open, the child's end is asked for only after a poll that found nothing,
    // so that output already waiting in the pipes is read first.
    if (output.Get() < 0 && errors.Get() < 0) {
      // Both streams closed: the worker has ended, or is about to.
      if (::waitpid(child, &status, WNOHANG) == child) reaped = true;
    } else if (ready == 0 && ::waitpid(child, &status, WNOHANG) == child) {
      reaped = true;  // ended, its streams held open by nothing else
    }
  }
  if (!reaped) stop();
  // After a timeout or a cancel the status would describe the SIGKILL sent from here, so the
  // fields keep their defaults.
  if (!end.timedOut && !end.cancelled) {
    end.exited = WIFEXITED(status);
    end.status = end.exited ? WEXITSTATUS(status) : 0;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return end;
}

std::vector<std::string> LibraryArguments(const std::optional<std::filesystem::path>& swordPath) {
  if (!swordPath) return {};
  return {"--sword-path", swordPath->string()};
}

// Why a worker that gave no result of its own ended, in a few words.
std::string WhyItEnded(const WorkerEnd& end, const SwordImportLimits& limits) {
  if (end.timedOut) {
    return "reading it took longer than " + std::to_string(limits.seconds) + " s: the module is damaged";
  }
  // Looked at before the signal, because a worker that gets no memory may end by aborting, and its
  // text on standard error then says more than the signal number.
  const bool outOfMemory = end.errorStart.find("out of memory") != std::string::npos ||
                           end.errorStart.find("bad_alloc") != std::string::npos ||
                           end.errorStart.find("allocation-size-too-big") != std::string::npos ||
                           end.errorStart.find("Failed to mmap") != std::string::npos;
  if (outOfMemory) {
    return "reading it needed more than " + std::to_string(limits.memoryBytes >> 20) +
           " MB of memory: the module is damaged";
  }
  if (end.signal != 0) {
    return "reading it crashed the SWORD reader (signal " + std::to_string(end.signal) + ", " +
           strsignal(end.signal) + "): the module is damaged";
  }
  // A sanitizer's build reports the fault and exits instead.
  if (end.errorStart.find("DEADLYSIGNAL") != std::string::npos || end.errorStart.find("ERROR: AddressSanitizer") != std::string::npos) {
    return "reading it crashed the SWORD reader (a memory fault): the module is damaged";
  }
  return "the SWORD reader failed on it (exit status " + std::to_string(end.status) + ", no result): the module is damaged";
}

const std::string& FirstField(const ProtocolLine& line) {
  static const std::string kEmpty;
  return line.fields.empty() ? kEmpty : line.fields.front();
}

}  // namespace

std::filesystem::path LocateImportHelper() {
  std::error_code error;
  // The link names the running executable, however it was started. For /opt/v/bin/vbl the folder
  // is /opt/v/bin, and the second candidate is /opt/v/lib/verbalumen/vbl-import-sword.
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  // Beside the program in a build tree, in ../lib/verbalumen/ when installed.
  for (const std::filesystem::path& candidate :
       {folder / kHelperName, folder.parent_path() / "lib" / "verbalumen" / kHelperName}) {
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  throw VblError::NotFound(kHelperName, "cannot read SWORD modules without it (looked beside " + folder.string() +
                                            " and in ../lib/verbalumen/)");
}

std::vector<SwordModuleInfo> ListSwordModules(const std::optional<std::filesystem::path>& swordPath,
                                              const SwordImportLimits& limits, const std::filesystem::path& helper) {
  std::vector<std::string> args{"--worker", "list"};
  for (std::string& arg : LibraryArguments(swordPath)) args.push_back(std::move(arg));
  std::vector<SwordModuleInfo> modules;
  std::string refusal;
  const WorkerEnd end = RunWorker(helper.empty() ? LocateImportHelper() : helper, args, limits,
                                  [&](const ProtocolLine& line) {
                                    if (line.tag == "module") modules.push_back(InfoFromFields(line.fields));
                                    if (line.tag == "refused") refusal = FirstField(line);
                                  },
                                  {});
  const std::string library = swordPath ? swordPath->string() : std::string("the SWORD library");
  // The worker's own reason goes before its exit status. Modules collected so far are dropped when
  // this or the next check throws.
  if (!refusal.empty()) throw VblError::InvalidArgument(refusal);
  if (!end.exited || end.status != 0) {
    std::string why = WhyItEnded(end, limits);
    // The listing reads every module's .conf: a damaged one spoils it.
    const size_t cut = why.find(": the module is damaged");
    // Replaces only the ending: "reading it took longer than 300 s: the module is damaged" becomes
    // "reading it took longer than 300 s: a module of it is damaged".
    if (cut != std::string::npos) why = why.substr(0, cut) + ": a module of it is damaged";
    throw VblError::Corruption(library, "cannot be listed: " + why);
  }
  return modules;
}

std::vector<ModuleImportResult> ImportSwordModules(const SwordImportRequest& request,
                                                   const std::vector<std::string>& modules,
                                                   const ImportProgress& progress) {
  const std::filesystem::path helper = request.helper.empty() ? LocateImportHelper() : request.helper;
  std::vector<ModuleImportResult> results;
  bool cancelled = false;
  for (const std::string& name : modules) {
    ModuleImportResult result;
    result.module = name;
    result.info.name = name;
    // One cancel covers the rest of the list: no further worker starts, yet each name still gets
    // its result in the order asked for.
    if (cancelled) {
      result.outcome = ImportOutcome::kCancelled;
      results.push_back(std::move(result));
      continue;
    }
    std::vector<std::string> args{"--worker", "import", "--module", name};
    for (std::string& arg : LibraryArguments(request.swordPath)) args.push_back(std::move(arg));
    args.insert(args.end(), {"--data", request.place.dataDir.string(), "--out", request.place.outDir.string(),
                             "--code-page", std::to_string(request.codePage)});
    for (const std::filesystem::path& dir : request.place.presentDirs) {
      args.insert(args.end(), {"--present", dir.string()});
    }
    if (!request.options.abbreviation.empty()) args.insert(args.end(), {"--abbr", request.options.abbreviation});
    if (request.options.allowEmptyVerses) args.push_back("--allow-empty-verses");
    if (request.options.evenIfPresent) args.push_back("--even-if-present");
    if (request.options.toCodePage) args.push_back("--to-code-page");

    // Shared by the two callbacks: a progress line stores its numbers here, and tick passes on the
    // latest ones even when no new line has come.
    long done = 0, total = 0;
    bool imported = false;
    const WorkerEnd end = RunWorker(
        helper, args, request.limits,
        [&](const ProtocolLine& line) {
          if (line.tag == "progress" && line.fields.size() == 2) {
            done = std::strtol(line.fields[0].c_str(), nullptr, 10);
            total = std::strtol(line.fields[1].c_str(), nullptr, 10);
          } else if (line.tag == "info") {
            result.info = InfoFromFields(line.fields);
          } else if (line.tag == "imported") {
            result.report = ReportFromFields(line.fields);
            imported = true;
          } else if (line.tag == "refused") {
            result.refusal = ShortQuote(FirstField(line), 400);
          }
        },
        [&] { return !progress || progress(name, done, total); });
    // A cancel counts even if the imported line had already come. Otherwise success needs both
    // that line and exit status 0, so a worker that crashes after printing it ends as refused.
    if (end.cancelled) {
      result.outcome = ImportOutcome::kCancelled;
      cancelled = true;
    } else if (imported && end.exited && end.status == 0) {
      result.outcome = result.report.alreadyPresentAs.empty() ? ImportOutcome::kImported
                                                              : ImportOutcome::kAlreadyPresent;
    } else {
      result.outcome = ImportOutcome::kRefused;
      // A refusal sent by the worker is kept; the reason is worked out from how it ended only when
      // none came.
      if (result.refusal.empty()) result.refusal = ShortQuote(name) + ": " + WhyItEnded(end, request.limits);
    }
    // A worker that was stopped or crashed may have left a half-written
    // temporary; one that finished left none.
    if (result.outcome != ImportOutcome::kImported) RemoveStaleTemporariesIn(request.place.outDir);
    results.push_back(std::move(result));
  }
  return results;
}

}  // namespace vbl
