/*
 * Fetches a URL into a file or a string, and lists the files of a remote folder. DownloadFile and
 * DownloadBytes both run Download, which makes the attempts on one curl handle and carries the
 * count of bytes kept from one to the next. During an attempt libcurl calls Write and Progress,
 * which share a Sink and leave flags in it that tell Download why a transfer was stopped.
 * ListRemoteFolder reads a local folder directly, and otherwise downloads a listing or index page
 * and picks the names out of it.
 */
#include "repository/downloader.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <thread>

#include "core/base/error.h"

namespace vbl {
namespace {

// Global set-up must come before any other use of libcurl and is not thread-safe in every build,
// hence the once flag.
void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Where the bytes of one attempt go: a file opened for appending, or memory.
struct Sink {
  // Exactly one of `file` and `bytes` is set: DownloadFile gives the first, DownloadBytes the
  // second.
  std::FILE* file = nullptr;
  std::string* bytes = nullptr;
  uint64_t had = 0;        // bytes kept from earlier attempts
  uint64_t received = 0;   // this attempt
  uint64_t maxBytes = 0;
  bool restart = false;    // the server sent the whole file again
  bool writeFailed = false;
  bool tooLarge = false;
  CURL* curl = nullptr;
  const DownloadProgress* progress = nullptr;
  bool cancelled = false;
};

// libcurl's write callback. Returning anything but `length` ends the transfer with
// CURLE_WRITE_ERROR, which is not retried; the flags set before it choose the message.
size_t Write(char* data, size_t size, size_t count, void* user) {
  Sink& sink = *static_cast<Sink*>(user);
  const size_t length = size * count;
  // Asked at the first chunk of a resumed attempt only, before any new byte is stored behind the
  // old ones.
  if (sink.received == 0 && sink.had > 0) {
    long code = 0;
    curl_easy_getinfo(sink.curl, CURLINFO_RESPONSE_CODE, &code);
    // A server that ignores the Range sends everything from the start.
    if (code == 200) {
      sink.restart = true;
      sink.had = 0;
      if (sink.file && (std::fflush(sink.file) != 0 || ::ftruncate(fileno(sink.file), 0) != 0)) return 0;
      if (sink.bytes) sink.bytes->clear();
    }
  }
  // The limit covers the kept bytes as well as the new ones, so resuming cannot stretch it.
  if (sink.had + sink.received + length > sink.maxBytes) {
    sink.tooLarge = true;
    return 0;
  }
  if (sink.file && std::fwrite(data, 1, length, sink.file) != length) {
    sink.writeFailed = true;
    return 0;
  }
  if (sink.bytes) sink.bytes->append(data, length);
  sink.received += length;
  return length;
}

// libcurl counts this attempt alone, so the kept bytes are added to both figures: with 1000 kept,
// 200 of 500 is told as 1200 of 1500. An unknown length stays 0. A nonzero return aborts the
// transfer.
int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  Sink& sink = *static_cast<Sink*>(user);
  if (sink.progress && *sink.progress &&
      !(*sink.progress)(sink.had + uint64_t(now), total > 0 ? sink.had + uint64_t(total) : 0)) {
    sink.cancelled = true;
    return 1;
  }
  return 0;
}

// Server trouble (5xx), a request timeout (408) and too many requests (429) may pass; other HTTP
// errors are final. So are failures that another try would meet again, such as a malformed URL or
// a refused login.
bool Retryable(CURLcode code, long status) {
  if (code == CURLE_HTTP_RETURNED_ERROR) return status >= 500 || status == 408 || status == 429;
  return code != CURLE_REMOTE_FILE_NOT_FOUND && code != CURLE_FILE_COULDNT_READ_FILE &&
         code != CURLE_UNSUPPORTED_PROTOCOL && code != CURLE_URL_MALFORMAT && code != CURLE_WRITE_ERROR &&
         code != CURLE_LOGIN_DENIED && code != CURLE_REMOTE_ACCESS_DENIED;
}

// Separates the errors reported as kNotFound from those reported as kIo.
bool NotFound(CURLcode code, long status) {
  return (code == CURLE_HTTP_RETURNED_ERROR && (status == 404 || status == 410)) ||
         code == CURLE_REMOTE_FILE_NOT_FOUND || code == CURLE_FILE_COULDNT_READ_FILE;
}

// Sleeps `pause`, asking the callback between short slices; false: cancelled.
bool Pause(std::chrono::milliseconds pause, const DownloadProgress& progress, uint64_t done) {
  // The steady clock keeps the pause right when the system time is changed.
  const auto until = std::chrono::steady_clock::now() + pause;
  while (std::chrono::steady_clock::now() < until) {
    if (progress && !progress(done, 0)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// Returns for a finished or cancelled transfer and throws for everything else; each way out must
// clean up `curl`, which no guard object holds. `shown` is the name that errors carry.
DownloadOutcome Download(const std::string& url, std::FILE* file, std::string* bytes, const DownloadPolicy& policy,
                         const DownloadProgress& progress, const std::string& shown) {
  InitialiseCurlOnce();
  CURL* curl = curl_easy_init();
  if (!curl) throw VblError::Io(shown, "cannot start a transfer");
  std::string reason;
  std::chrono::milliseconds pause = policy.firstPause;
  // A file that already holds the start of the download is resumed from its length; a failing
  // ftell (-1) counts as nothing kept.
  uint64_t kept = file ? uint64_t(std::max(0L, std::ftell(file))) : 0;
  for (int attempt = 1; attempt <= policy.attempts; ++attempt) {
    Sink sink;
    sink.file = file;
    sink.bytes = bytes;
    sink.had = kept;
    sink.maxBytes = policy.maxBytes;
    sink.curl = curl;
    sink.progress = &progress;
    char error[CURL_ERROR_SIZE] = "";
    // Clears the options of the attempt before, the resume offset among them, so all are set anew.
    // The handle keeps its live connections.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,ftp,ftps,file");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    // Unlike the first list, this one has no "file": a server's redirect cannot lead to a local
    // path.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https,ftp,ftps");
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Without this, a server's error page would be stored as if it were the content.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for its timeouts, which do not mix with threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, policy.connectSeconds);
    // The only time limit: no progress at all for stallSeconds.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, policy.stallSeconds);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Verbalumen");
    if (kept > 0) curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, curl_off_t(kept));
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Buffered bytes may fail to reach the disk only here, after Write has accepted them.
    if (file && std::fflush(file) != 0) sink.writeFailed = true;
    // The next attempt goes on from here. If the server sent the whole file again, Write has set
    // `had` to 0, and only the new bytes count.
    kept = sink.had + sink.received;
    // Looked at before the result code, because a cancelled transfer comes back from libcurl as an
    // error.
    if (sink.cancelled) {
      curl_easy_cleanup(curl);
      return DownloadOutcome::kCancelled;
    }
    if (code == CURLE_OK) {
      curl_easy_cleanup(curl);
      return DownloadOutcome::kDone;
    }
    if (sink.writeFailed) {
      curl_easy_cleanup(curl);
      throw VblError::Io(shown, "cannot write what was received (disk full?)");
    }
    if (sink.tooLarge) {
      curl_easy_cleanup(curl);
      throw VblError::Io(shown, "larger than " + std::to_string(policy.maxBytes >> 20) + " MB: refused");
    }
    if (code == CURLE_RANGE_ERROR || (code == CURLE_HTTP_RETURNED_ERROR && status == 416)) {
      // What was kept does not fit the file on the server any more: start over.
      kept = 0;
      if (file && (std::fflush(file) != 0 || ::ftruncate(fileno(file), 0) != 0 || std::fseek(file, 0, SEEK_SET) != 0)) {
        curl_easy_cleanup(curl);
        throw VblError::Io(shown, "cannot start the file over");
      }
      if (bytes) bytes->clear();
    }
    // Kept beyond the loop, so the final message gives the last failure. libcurl's detailed text
    // is preferred to its generic one.
    reason = code == CURLE_HTTP_RETURNED_ERROR ? "the server answered " + std::to_string(status)
             : code == CURLE_OPERATION_TIMEDOUT ? "no data for " + std::to_string(policy.stallSeconds) + " s"
             : *error ? std::string(error) : std::string(curl_easy_strerror(code));
    if (NotFound(code, status)) {
      curl_easy_cleanup(curl);
      throw VblError::NotFound(shown, "not on the server (" + reason + ")");
    }
    if (!Retryable(code, status)) break;
    // No pause after the last attempt. The default policy waits 1, 2, 4 and 8 seconds between its
    // five.
    if (attempt < policy.attempts) {
      if (!Pause(pause, progress, kept)) {
        curl_easy_cleanup(curl);
        return DownloadOutcome::kCancelled;
      }
      pause *= 2;
    }
  }
  curl_easy_cleanup(curl);
  throw VblError::Io(shown, reason + " (gave up after " + std::to_string(policy.attempts) + " attempts)");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string PercentDecoded(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A "%" without two hex digits after it is kept as it is: "a%20b" gives "a b", while "100%"
    // stays.
    if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out.push_back(char(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// A plain file name: no folder part, no "." or "..", nothing hidden.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

DownloadOutcome DownloadFile(const std::string& url, const std::filesystem::path& file,
                             const DownloadPolicy& policy, const DownloadProgress& progress) {
  // Append mode keeps what an earlier attempt left and creates the file when there is none.
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (!out) throw VblError::Io(file.string(), "cannot write the download");
  try {
    const DownloadOutcome outcome = Download(url, out, nullptr, policy, progress, url);
    if (std::fclose(out) != 0) throw VblError::Io(file.string(), "cannot write the download (disk full?)");
    return outcome;
  } catch (...) {
    std::fclose(out);
    throw;
  }
}

DownloadOutcome DownloadBytes(const std::string& url, std::string& bytes, const DownloadPolicy& policy,
                              const DownloadProgress& progress) {
  bytes.clear();
  return Download(url, nullptr, &bytes, policy, progress, url);
}

std::vector<std::string> ListRemoteFolder(const std::string& url, const DownloadPolicy& policy,
                                          const DownloadProgress& progress) {
  std::vector<std::string> names;
  if (url.starts_with("file://")) {
    std::error_code ec;
    // On failure the iterator equals the end, so the loop is passed over and `ec` is reported
    // after it.
    for (const auto& entry : std::filesystem::directory_iterator(PercentDecoded(url.substr(7)), ec)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && PlainFileName(name)) names.push_back(name);
    }
    if (ec) throw VblError::NotFound(url, "cannot list the folder: " + ec.message());
    // A folder is read in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string page;
  if (url.starts_with("ftp")) {
    // An FTP listing of names only; folders among them fail later as files
    // and are left out there.
    InitialiseCurlOnce();
    if (DownloadBytes(url, page, policy, progress) == DownloadOutcome::kCancelled) return {};
    size_t start = 0;
    while (start < page.size()) {
      size_t end = page.find('\n', start);
      if (end == std::string::npos) end = page.size();
      std::string name = page.substr(start, end - start);
      if (!name.empty() && name.back() == '\r') name.pop_back();
      const size_t blank = name.rfind(' ');
      // A line starting with "-" is a file in long form, whose name follows the last blank. A
      // found blank also means that `name` is not empty, so front() is valid.
      if (blank != std::string::npos && name.front() == '-') name = name.substr(blank + 1);  // a long listing
      if (PlainFileName(name) && page[start] != 'd') names.push_back(name);
      start = end + 1;
    }
    return names;
  }
  if (DownloadBytes(url, page, policy, progress) == DownloadOutcome::kCancelled) return {};
  // An index page: every href to a file right in this folder.
  for (size_t at = page.find("href=\""); at != std::string::npos; at = page.find("href=\"", at)) {
    // Steps over the six characters of href=" to the value, which also makes the next find move
    // on.
    at += 6;
    const size_t end = page.find('"', at);
    if (end == std::string::npos) break;
    const std::string href = page.substr(at, end - at);
    if (href.find('?') != std::string::npos || href.find(':') != std::string::npos) continue;
    // Decoded before the name is checked, so that an encoded slash is seen as one. Links to
    // subfolders end in "/" and fall out in the same check.
    const std::string name = PercentDecoded(href);
    // Index pages may link a file twice, from its icon and its name.
    if (PlainFileName(name) && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

}  // namespace vbl
