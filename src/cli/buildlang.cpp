// vbl build lang SOURCE.txt OUT.lng [--english-defaults] [--code-page 1252]
#include <cstdio>

#include "cli/buildoptions.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "core/build/languagebuilder.h"
#include "core/build/outputfile.h"

namespace vbl::cli {

// Builds a language file. It accepts neither names nor --replace, so the encoder is created
// without a replacement and no replaced characters are reported at the end.
int BuildLang(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"code-page"}, {"english-defaults"});
  const auto& files = arguments.Positional(
      2, "build lang SOURCE.txt OUT.lng [--english-defaults] [--code-page 1252]");
  const CodePage codePage(arguments.Integer("code-page", 1252));
  TextEncoder encoder(codePage);
  // Without --english-defaults the reader is told to refuse a source that lacks messages; with it,
  // to fill them in from English.
  const LanguageFile language = ReadLanguageSource(
      SourceLines::FromFile(files[0]), encoder,
      arguments.Flag("english-defaults") ? MissingMessages::kEnglishDefault : MissingMessages::kRefuse);
  WriteOutputFile(files[1], LanguageFileBytes(language));
  // The name is held in the code page's bytes after reading, so it is converted back to UTF-8 for
  // printing.
  std::printf("%s: %s, %s, %s\n", files[1].c_str(), codePage.ToUtf8(language.name).c_str(),
              Counted(language.fullNames.size(), "book", "books").c_str(),
              Counted(language.messages.size(), "message", "messages").c_str());
  return 0;
}

}  // namespace vbl::cli
