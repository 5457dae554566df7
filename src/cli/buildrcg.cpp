// vbl build rcg SOURCE.txt OUT.rcg [--code-page 1252]
#include <cstdio>

#include "cli/buildoptions.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/build/languagebuilder.h"
#include "core/build/outputfile.h"

namespace vbl::cli {

// Builds a recognition file from a list of book names. The code page is the sole option, so there
// is no replacement character to pass to the encoder and none to report.
int BuildRcg(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"code-page"});
  const auto& files = arguments.Positional(2, "build rcg SOURCE.txt OUT.rcg [--code-page 1252]");
  const CodePage codePage(arguments.Integer("code-page", 1252));
  TextEncoder encoder(codePage);
  const std::vector<std::string> names = ReadRecognitionSource(SourceLines::FromFile(files[0]), encoder);
  // The names are already encoded by the reader; this step only lays them out as a file.
  WriteOutputFile(files[1], RecognitionFileBytes(names));
  std::printf("%s: %s\n", files[1].c_str(), Counted(names.size(), "book name", "book names").c_str());
  return 0;
}

}  // namespace vbl::cli
