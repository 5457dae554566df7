#include "core/base/mappedfile.h"

#include <cerrno>
#include <cstring>

#include "core/base/error.h"
#include "core/base/files.h"

#if __has_include(<sys/mman.h>)
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>
#define VBL_HAS_MMAP 1
#endif

namespace vbl {

#if VBL_HAS_MMAP
namespace {

// The mappings the SIGBUS handler may repair. A handler can only use what is
// safe in a signal: these atomics, mmap and sigaction. A file beyond the
// table's room is read instead of mapped.
struct MappingSlot {
  std::atomic<uintptr_t> begin{0};
  std::atomic<size_t> length{0};
  std::atomic<bool> changed{false};
};
constexpr size_t kMappingSlots = 256;
std::array<MappingSlot, kMappingSlots> g_slots;
std::mutex g_slotsMutex;  // taken by (un)registering, never by the handler
struct sigaction g_previousHandler {};

void OnBusError(int signal, siginfo_t* info, void* context) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(info->si_addr);
  for (MappingSlot& slot : g_slots) {
    const uintptr_t begin = slot.begin.load(std::memory_order_acquire);
    const size_t length = slot.length.load(std::memory_order_acquire);
    if (begin == 0 || at < begin || at - begin >= length) continue;
    // Zero pages in place of the whole mapping: the access is repeated and
    // reads zeros; the reader learns of it through the changed flag.
    void* const replaced = ::mmap(reinterpret_cast<void*>(begin), length, PROT_READ,
                                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
    if (replaced != MAP_FAILED) {
      slot.changed.store(true, std::memory_order_release);
      return;
    }
    break;
  }
  // Not ours: as if we had never been there.
  if ((g_previousHandler.sa_flags & SA_SIGINFO) && g_previousHandler.sa_sigaction) {
    g_previousHandler.sa_sigaction(signal, info, context);
    return;
  }
  if (g_previousHandler.sa_handler == SIG_IGN) return;
  if (g_previousHandler.sa_handler != SIG_DFL && g_previousHandler.sa_handler != nullptr) {
    g_previousHandler.sa_handler(signal);
    return;
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigaction(signal, &fallback, nullptr);
  if (info->si_code <= 0) ::raise(signal);  // sent, not a fault: deliver it again
}

void InstallBusErrorHandler() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &g_previousHandler);
  });
}

int RegisterMapping(const void* begin, size_t length) {
  const std::lock_guard<std::mutex> lock(g_slotsMutex);
  for (size_t i = 0; i < g_slots.size(); ++i) {
    if (g_slots[i].begin.load() != 0) continue;
    g_slots[i].changed.store(false);
    g_slots[i].length.store(length, std::memory_order_release);
    g_slots[i].begin.store(reinterpret_cast<uintptr_t>(begin), std::memory_order_release);
    return int(i);
  }
  return -1;
}

std::array<int64_t, 2> StampOf(const struct timespec& time) { return {int64_t(time.tv_sec), int64_t(time.tv_nsec)}; }

void UnregisterMapping(int slot) {
  const std::lock_guard<std::mutex> lock(g_slotsMutex);
  g_slots[size_t(slot)].begin.store(0, std::memory_order_release);
  g_slots[size_t(slot)].length.store(0, std::memory_order_release);
}

}  // namespace
#endif

MappedFile::MappedFile(const std::filesystem::path& path) : m_path(path.string()) {
#if VBL_HAS_MMAP
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) throw VblError::NotFound(m_path, "file not found");
    throw VblError::Io(m_path, std::string("cannot open: ") + std::strerror(errno));
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw VblError::Io(m_path, "is not a file that can be read");
  }
  m_size = size_t(st.st_size);
  m_modified = StampOf(st.st_mtim);
  m_changed = StampOf(st.st_ctim);
  if (m_size == 0) {
    ::close(fd);
    return;
  }
  InstallBusErrorHandler();
  void* const mapped = ::mmap(nullptr, m_size, PROT_READ, MAP_SHARED, fd, 0);
  if (mapped == MAP_FAILED && errno != ENODEV) {
    // Out of address space, say: reading the file instead would not fit either.
    const int error = errno;
    ::close(fd);
    throw VblError::Io(m_path, std::string("cannot map: ") + std::strerror(error));
  }
  if (mapped != MAP_FAILED) {
    m_slot = RegisterMapping(mapped, m_size);
    if (m_slot >= 0) {
      m_data = static_cast<const char*>(mapped);
      m_fd = fd;
      return;
    }
    ::munmap(mapped, m_size);
  }
  ::close(fd);  // a file system without mappings, or too many of them: read it
#endif
  m_copy = ReadWholeFile(path);
  m_data = m_copy.data();
  m_size = m_copy.size();
}

MappedFile::~MappedFile() {
#if VBL_HAS_MMAP
  if (m_slot >= 0) {
    UnregisterMapping(m_slot);
    ::munmap(const_cast<char*>(m_data), m_size);
    ::close(m_fd);
  }
#endif
}

void MappedFile::ReleaseResidentPages() const {
#if VBL_HAS_MMAP
  // Read-only and shared: dropping the pages loses nothing, the file has them.
  if (m_slot >= 0) ::madvise(const_cast<char*>(m_data), m_size, MADV_DONTNEED);
#endif
}

bool MappedFile::Unchanged() const {
#if VBL_HAS_MMAP
  if (m_slot >= 0) {
    if (g_slots[size_t(m_slot)].changed.load(std::memory_order_acquire)) return false;
    struct stat st {};
    ++m_statusChecks;
    return ::fstat(m_fd, &st) == 0 && uint64_t(st.st_size) == m_size && StampOf(st.st_mtim) == m_modified &&
           StampOf(st.st_ctim) == m_changed;
  }
#endif
  return true;
}

void MappedFile::CheckUnchanged() const {
  if (!Unchanged()) throw VblError::Io(m_path, "the file was changed or shortened while it was open");
}

}  // namespace vbl
