#include "core/build/outputfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/base/error.h"

namespace vbl {

void WriteOutputFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw VblError::Io(path.string(), std::string("cannot create: ") + std::strerror(errno));
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw VblError::Io(path.string(), "write failed");
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw VblError::Io(path.string(), "cannot replace the file: " + ec.message());
  }
}

}  // namespace vbl
