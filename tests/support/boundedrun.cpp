/*
 * Forks a child that caps its own address space and running time, does the work and sends the
 * resulting text through a pipe. The parent reads the pipe to its end, then reaps the child and
 * turns its exit status into the result.
 */
#include "support/boundedrun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <new>
#include <string>

namespace vbl::test {
namespace {

// The first field of statm is the total program size, counted in pages, hence the multiplication
// by the page size.
uint64_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * uint64_t(::sysconf(_SC_PAGESIZE));
}

void WriteAll(int fd, const std::string& bytes) {
  for (size_t at = 0; at < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n <= 0) return;
    at += size_t(n);
  }
}

}  // namespace

BoundedResult RunBounded(const std::function<std::string()>& work, uint64_t addressBudget, unsigned seconds) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    return {};
  }
  if (child == 0) {
    ::close(pipeEnds[0]);
    const uint64_t bound = AddressSpaceInUse() + addressBudget;
    const rlimit limit{bound, bound};
    ::setrlimit(RLIMIT_AS, &limit);
    ::alarm(seconds);
    std::string report;
    try {
      report = work();
    } catch (const std::bad_alloc&) {
      report = "escaped: std::bad_alloc\n";
    }
    WriteAll(pipeEnds[1], report);
    // No exit handlers: they belong to the parent (the test framework, leak
    // checks of what the parent owns).
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  BoundedResult result;
  char buffer[4096];
  // Reading comes before waitpid because a report larger than the pipe's capacity would leave the
  // child blocked in write while the parent waited for it. The loop can end only because the
  // parent has closed its own write end.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) result.report.append(buffer, size_t(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (WIFSIGNALED(status)) result.report += "(the child ended by signal " + std::to_string(WTERMSIG(status)) + ")\n";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    result.report += "(the child exited with status " + std::to_string(WEXITSTATUS(status)) + ")\n";
  }
  return result;
}

}  // namespace vbl::test
