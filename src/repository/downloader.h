// Downloads that hold on slow and broken networks, over libcurl (HTTP,
// HTTPS, FTP, file://). A transfer gives up only when it has made no
// progress for `stallSeconds` (never after a fixed time); a failed attempt is
// retried after a growing pause, and goes on from the bytes it already has
// where the server takes a Range; the length the server announced is
// checked. Cancelling (the progress callback returns false) is honoured
// within a fraction of a second, during a transfer or a pause.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vbl {

struct DownloadPolicy {
  long connectSeconds = 30;
  long stallSeconds = 30;  // no byte for this long ends an attempt
  int attempts = 5;
  std::chrono::milliseconds firstPause{1000};  // doubles after each failed attempt
  uint64_t maxBytes = uint64_t(4) << 30;
};

// Told the bytes received of this file and its length (0 when not known
// yet), about ten times a second; returns false to cancel.
using DownloadProgress = std::function<bool(uint64_t done, uint64_t total)>;

enum class DownloadOutcome { kDone, kCancelled };

// Fetches `url` into `file` (appended to when it holds the start of it
// already, from a cut attempt). Returns kCancelled when the callback said so
// (`file` is left as it stands, for the caller to remove). Throws VblError
// (kNotFound for a missing file on the server, kIo otherwise) whose reason
// names the URL and says what failed and after how many attempts.
DownloadOutcome DownloadFile(const std::string& url, const std::filesystem::path& file,
                             const DownloadPolicy& policy, const DownloadProgress& progress = {});

// The same into memory, for small files (a list, an index).
DownloadOutcome DownloadBytes(const std::string& url, std::string& bytes, const DownloadPolicy& policy,
                              const DownloadProgress& progress = {});

// The names of the files (not folders) in the remote folder `url` (ending in
// "/"): from an HTTP server's index page, an FTP listing, or a local folder
// (file://). Names that would leave the folder are left out.
std::vector<std::string> ListRemoteFolder(const std::string& url, const DownloadPolicy& policy,
                                          const DownloadProgress& progress = {});

}  // namespace vbl
