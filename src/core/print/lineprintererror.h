// LinePrinterError is the error the line printer raises: a printer that fails to
// begin, page, end or abort a document, and settings that cannot change
// while a document is open. what() is the message as the user sees it.
#pragma once

#include <stdexcept>
#include <string>

namespace vbl {

class LinePrinterError final : public std::runtime_error {
 public:
  explicit LinePrinterError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vbl
