#include "core/settings/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <cstring>
#include <limits>
#include <utility>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/temporaryfiles.h"

namespace vbl {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// One line of the file: its text [begin, textEnd) without the line end, and
// `end` just past the line end.
struct Line {
  size_t begin = 0;
  size_t textEnd = 0;
  size_t end = 0;
};

enum class LineKind { kOther, kSection, kKey };

// What a line holds: a section header with its name, a "key=value" entry, or
// anything else (blank, comment, text without "=").
struct Entry {
  LineKind kind = LineKind::kOther;
  std::string_view name;   // section name or key
  std::string_view value;  // for kKey
};

Entry Classify(std::string_view text) {
  text = Trim(text);
  if (text.empty() || text.front() == ';') return {};
  if (text.front() == '[') {
    std::string_view name = text.substr(1);
    name = name.substr(0, name.find(']'));
    return {LineKind::kSection, Trim(name), {}};
  }
  const size_t eq = text.find('=');
  if (eq == std::string_view::npos) return {};
  return {LineKind::kKey, Trim(text.substr(0, eq)), Trim(text.substr(eq + 1))};
}

// Calls `visit(line, entry)` for each line of `content`; stops when it
// returns false.
template <typename Visit>
void ForEachLine(std::string_view content, Visit visit) {
  size_t pos = 0;
  while (pos < content.size()) {
    const size_t nl = content.find('\n', pos);
    Line line;
    line.begin = pos;
    line.textEnd = nl == std::string_view::npos ? content.size() : nl;
    line.end = nl == std::string_view::npos ? content.size() : nl + 1;
    if (line.textEnd > line.begin && content[line.textEnd - 1] == '\r') --line.textEnd;
    if (!visit(line, Classify(content.substr(line.begin, line.textEnd - line.begin)))) return;
    pos = line.end;
  }
}

// The line end the file already uses (that of its first line), CR LF for a
// new file.
std::string_view LineEndOf(std::string_view content) {
  const size_t nl = content.find('\n');
  if (nl == std::string_view::npos) return "\r\n";
  return (nl > 0 && content[nl - 1] == '\r') ? "\r\n" : "\n";
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : m_path(std::move(path)) {
  RemoveStaleTemporaries(m_path);
  for (int b = 0; b < 256; ++b) {
    m_lower[size_t(b)] = uint8_t((b >= 'A' && b <= 'Z') ? b - 'A' + 'a' : b);
  }
}

bool IniFile::NamesEqual(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (m_lower[uint8_t(a[i])] != m_lower[uint8_t(b[i])]) return false;
  }
  return true;
}

const std::string* IniFile::ReadContent() const {
  if (m_batches == 0) return ReadContentNow();
  if (!m_batchRead) {
    m_batchContent = ReadContentNow();
    m_batchRead = true;
  }
  return m_batchContent;
}

const std::string* IniFile::ReadContentNow() const {
  struct stat st {};
  // Missing, not a plain file, too large or unreadable: the defaults hold.
  if (::stat(m_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    m_readAs.reset();
    return nullptr;
  }
  const auto nanoseconds = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  const Snapshot now{uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
                     nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
  if (m_readAs == now) return &m_content;
  m_readAs.reset();
  if (now.size > kMaxFileSize) return nullptr;
  try {
    m_content = ReadWholeFile(m_path, kMaxFileSize, "settings file");
  } catch (const std::exception&) {
    return nullptr;
  }
  // File times come from a coarse clock: a write in the same tick as this
  // read could leave them as they are. So a file changed just now is read
  // again next time; once its times are older than any tick, a later write
  // must change them.
  constexpr int64_t kTimeGrain = 100'000'000;
  timespec clock {};
  ::clock_gettime(CLOCK_REALTIME, &clock);
  const int64_t reading = nanoseconds(clock);
  if (reading - now.modified > kTimeGrain && reading - now.changed > kTimeGrain) m_readAs = now;
  return &m_content;
}

std::string IniFile::ReadForWrite() const {
  try {
    return ReadWholeFile(m_path, kMaxFileSize, "settings file");
  } catch (const VblError& e) {
    // Rewriting a file that exists but cannot be read would lose it.
    if (e.Kind() != ErrorKind::kNotFound) ThrowUnableToWrite(e.Reason());
  } catch (const std::exception& e) {
    ThrowUnableToWrite(e.what());
  }
  return {};
}

std::optional<VblError> IniFile::ReadProblem() const {
  struct stat st {};
  if (::stat(m_path.c_str(), &st) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return VblError::Io(m_path.string(), std::string("cannot be read: ") + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) return VblError::Io(m_path.string(), "is not a plain file");
  if (uint64_t(st.st_size) > kMaxFileSize) {
    return TooLargeError(m_path, uint64_t(st.st_size), kMaxFileSize, "settings file");
  }
  if (ReadContent() == nullptr) return VblError::Io(m_path.string(), "cannot be read");
  return std::nullopt;
}

std::string_view IniFile::FindValue(std::string_view content, std::string_view section,
                                    std::string_view key, bool& found) const {
  section = Trim(section);
  key = Trim(key);
  found = false;
  std::string_view value;
  // 0 before the wanted section, 1 inside it, and the scan ends once the
  // next section starts: only the first section of a name counts.
  int state = 0;
  ForEachLine(content, [&](const Line&, const Entry& entry) {
    if (entry.kind == LineKind::kSection) {
      if (state == 1) return false;
      if (NamesEqual(entry.name, section)) state = 1;
    } else if (state == 1 && entry.kind == LineKind::kKey && NamesEqual(entry.name, key)) {
      value = entry.value;
      found = true;
      return false;
    }
    return true;
  });
  return value;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  const std::string* content = ReadContent();
  if (!content) return std::string(defaultValue);
  bool found = false;
  const std::string_view value = FindValue(*content, section, key, found);
  if (!found) return std::string(defaultValue);
  return std::string(value.substr(0, kMaxValueLength));
}

int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                             int32_t defaultValue) const {
  const std::string* content = ReadContent();
  if (!content) return defaultValue;
  bool found = false;
  const std::string_view value = FindValue(*content, section, key, found);
  if (!found) return defaultValue;
  return ParseInteger(value.substr(0, kMaxValueLength)).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key,
                       bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::IsValidSectionName(std::string_view section) {
  section = Trim(section);
  return !section.empty() && section.find(']') == std::string_view::npos &&
         !HasLineBreak(section);
}

bool IniFile::IsValidKeyName(std::string_view key) {
  key = Trim(key);
  return !key.empty() && key.front() != '[' && key.front() != ';' &&
         key.find('=') == std::string_view::npos && !HasLineBreak(key);
}

void IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) {
  if (!IsValidSectionName(section)) {
    throw VblError::InvalidArgument("not a settings section name: \"" + std::string(section) +
                                    "\"");
  }
  if (!IsValidKeyName(key)) {
    throw VblError::InvalidArgument("not a settings key: \"" + std::string(key) + "\"");
  }
  section = Trim(section);
  key = Trim(key);
  value = value.substr(0, value.find_first_of("\r\n"));

  const std::string content = ReadForWrite();
  const std::string_view eol = LineEndOf(content);

  // Where the key line is (to replace it), else where the section's entries
  // end (to add the key there), else nothing: the section is new.
  bool sectionFound = false;
  bool keyFound = false;
  Line keyLine;
  std::string_view storedKey;
  size_t insertAt = 0;
  int state = 0;
  ForEachLine(content, [&](const Line& line, const Entry& entry) {
    if (entry.kind == LineKind::kSection) {
      if (state == 1) return false;
      if (NamesEqual(entry.name, section)) {
        state = 1;
        sectionFound = true;
        insertAt = line.end;
      }
    } else if (state == 1 && entry.kind == LineKind::kKey) {
      if (NamesEqual(entry.name, key)) {
        keyFound = true;
        keyLine = line;
        storedKey = entry.name;
        return false;
      }
      insertAt = line.end;
    }
    return true;
  });

  std::string updated;
  if (keyFound) {
    std::string text = std::string(storedKey) + "=" + std::string(value);
    updated = content.substr(0, keyLine.begin) + text + content.substr(keyLine.textEnd);
  } else {
    if (!sectionFound) insertAt = content.size();
    std::string text;
    // A last line without a line end needs one before anything follows it.
    if (insertAt == content.size() && !content.empty() && content.back() != '\n') text += eol;
    if (!sectionFound) text += "[" + std::string(section) + "]" + std::string(eol);
    text += std::string(key) + "=" + std::string(value) + std::string(eol);
    updated = content.substr(0, insertAt) + text + content.substr(insertAt);
  }
  if (updated == content) return;  // the file already says so
  ReplaceFile(updated);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void IniFile::ThrowUnableToWrite(std::string_view why) const {
  throw VblError::Io(m_path.string(), "Unable to write to " + m_path.string() + ": " + std::string(why));
}

void IniFile::ReplaceFile(const std::string& content) const {
  namespace fs = std::filesystem;
  // Through a symbolic link the file it names is replaced, not the link.
  fs::path target = m_path;
  std::error_code ec;
  if (fs::is_symlink(m_path, ec)) {
    fs::path resolved = fs::canonical(m_path, ec);
    if (!ec) target = std::move(resolved);
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // A read-only settings file stays untouched, although renaming over it
  // would succeed.
  if (exists && ::access(target.c_str(), W_OK) != 0) ThrowUnableToWrite(std::strerror(errno));

  fs::path temp;
  const int fd = CreateTemporaryBeside(target, temp);
  if (fd < 0) ThrowUnableToWrite(std::strerror(errno));

  bool ok = true;
  size_t written = 0;
  while (ok && written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) ok = false;
    else written += size_t(n);
  }
  if (ok && exists) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
  // Flushed before the rename, so that after a power loss the name holds
  // either the old or the new content, never an empty file.
  if (ok) ok = ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  m_readAs.reset();
  m_batchRead = false;  // a batch's later reads see what was written
  if (!ok) {
    ::unlink(temp.c_str());
    ThrowUnableToWrite(std::strerror(error));
  }
  SyncDirectoryOf(target);  // the rename itself reaches the disk
}

std::optional<int32_t> IniFile::ParseInteger(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    uint64_t value = 0;
    for (char c : text.substr(2)) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + uint64_t(digit);
      if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    }
    return int32_t(uint32_t(value));
  }
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return int32_t(value);
}

}  // namespace vbl
