/*
 * Builds the core's errors and turns foreign exceptions into errors that name a file.
 */
#include "core/base/error.h"

#include <new>
#include <utility>

namespace vbl {
namespace {

std::string Describe(const std::string& file, const std::string& reason) {
  return file.empty() ? reason : file + ": " + reason;
}

}  // namespace

// The base class is initialised first, so Describe reads both strings before they are moved into
// the members.
VblError::VblError(ErrorKind kind, std::string file, std::string reason)
    : std::runtime_error(Describe(file, reason)),
      m_kind(kind),
      m_file(std::move(file)),
      m_reason(std::move(reason)) {}

VblError VblError::NotFound(std::string file, std::string reason) {
  return VblError(ErrorKind::kNotFound, std::move(file), std::move(reason));
}

VblError VblError::Corruption(std::string file, std::string reason) {
  return VblError(ErrorKind::kCorruption, std::move(file), std::move(reason));
}

VblError VblError::Io(std::string file, std::string reason) {
  return VblError(ErrorKind::kIo, std::move(file), std::move(reason));
}

VblError VblError::InvalidArgument(std::string reason) {
  return VblError(ErrorKind::kInvalidArgument, {}, std::move(reason));
}

VblError FileErrorOf(const std::exception& e, const std::string& file) {
  // A VblError without a file, such as one from InvalidArgument, is not passed through: it becomes
  // an I/O error for `file`, with its text kept after "cannot be read: ".
  if (const auto* known = dynamic_cast<const VblError*>(&e); known && !known->File().empty()) {
    return *known;
  }
  if (dynamic_cast<const std::bad_alloc*>(&e)) return VblError::Io(file, "out of memory while reading it");
  return VblError::Io(file, std::string("cannot be read: ") + e.what());
}

}  // namespace vbl
