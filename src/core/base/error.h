// VblError is the one error type of the core: a kind, the file it concerns
// (empty when none) and a reason. what() reads "file: reason".
#pragma once

#include <stdexcept>
#include <string>

namespace vbl {

enum class ErrorKind {
  kNotFound,         // a file or entry that must exist does not
  kCorruption,       // a file exists but its content is malformed
  kIo,               // reading or writing failed
  kInvalidArgument,  // the caller asked for something meaningless
};

class VblError final : public std::runtime_error {
 public:
  VblError(ErrorKind kind, std::string file, std::string reason);

  static VblError NotFound(std::string file, std::string reason);
  static VblError Corruption(std::string file, std::string reason);
  static VblError Io(std::string file, std::string reason);
  static VblError InvalidArgument(std::string reason);

  ErrorKind Kind() const { return m_kind; }
  const std::string& File() const { return m_file; }
  const std::string& Reason() const { return m_reason; }

 private:
  ErrorKind m_kind;
  std::string m_file;
  std::string m_reason;
};

// The error to report when reading `file` failed with `e`: `e` itself when it
// is a VblError naming a file, else an I/O error naming `file` ("out of
// memory" for std::bad_alloc), so a loader can drop what it was reading by
// name whatever went wrong.
VblError FileErrorOf(const std::exception& e, const std::string& file);

}  // namespace vbl
