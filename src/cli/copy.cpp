// vbl copy [--data DIR] [--version ABBR] --from REF --to REF [--style 1-5]
//          [--out FILE | --pdf FILE] [--crlf]
//
// The Copier's text of a range of a Bible version, in UTF-8 with LF line
// ends (CR LF with --crlf), to standard output or to FILE; with --pdf, the
// pages the Copier prints, as a PDF file. An end before the start copies
// the start verse; a verse the version lacks is copied as "---". A REF whose
// book, chapter or verse the version's map lacks is an error.
#include <algorithm>
#include <filesystem>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "cli/output.h"
#include "cli/pdfmodule.h"
#include "cli/writtenreference.h"
#include "core/copier/copyitems.h"
#include "core/copier/copyrange.h"
#include "core/copier/copytextwriter.h"
#include "core/lang/messagenumbers.h"
#include "core/modules/versionscript.h"
#include "core/refs/formatreference.h"

namespace vbl::cli {
namespace {


void WriteCopyPdf(const ProgramData& data, const BibleVersion& version, const VerseMap& map,
                  int first, int last, const std::string& text, const std::string& path) {
  const TextCodec codec(version.Encoding(), data.codePage);
  // The program's own texts in the form of the copy.
  const auto own = [&](const std::string& bytes) { return codec.IsUtf8() ? data.codePage.ToUtf8(bytes) : bytes; };
  const std::string heading = own(FormatRangeReference(first, last, map, data.languages) + ", " + version.Title());
  const std::string footer = own(data.languages.Message(message::kPageFooter));
  const FontSetting& font = data.settings->BibleFont();
  const std::string fontName = data.codePage.ToUtf8(font.name);
  const VblPdfJob job{text.data(), text.size(), heading.c_str(), footer.c_str(), 1,
                      data.codePage.Number(), fontName.c_str(), std::clamp(int(font.size), 1, 400), path.c_str(),
                      codec.IsUtf8() ? 1 : 0, RunsRightToLeft(ScriptOfVersion(version, data.codePage)) ? 1 : 0};
  WritePdf(job);
}

}  // namespace

int Copy(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data", "version", "from", "to", "style", "out", "pdf"}, {"crlf"});
  arguments.Positional(0, "copy [--data DIR] [--version ABBR] --from REF --to REF [--style 1-5] "
                          "[--out FILE | --pdf FILE] [--crlf]");
  const int style = arguments.Integer("style", kFirstCopyStyle);
  if (style < kFirstCopyStyle || style > kLastCopyStyle) throw UsageError("--style takes 1 to 5");
  const std::string from = arguments.Required("from");
  const std::string to = arguments.Required("to");
  if (arguments.Value("out") && arguments.Value("pdf")) throw UsageError("--out and --pdf exclude each other");

  const auto data = OpenDataDirectory(arguments, VersionTables::kTexts);
  const BibleVersion& version = ChosenVersion(*data, arguments);
  const VerseMap& map = data->maps.Map(version.MapNumber());
  const std::string owner = data->codePage.ToUtf8(version.Abbreviation());
  const int first = VerseOfWrittenReference(*data, from, map, owner);
  const int last = EffectiveRangeEnd(first, VerseOfWrittenReference(*data, to, map, owner));
  const std::string text = *CopyBibleRange(version, data->maps, data->languages, data->codePage, first, last, style);
  if (const auto pdf = arguments.Value("pdf")) {
    // The printer only says it could not begin; the folder is what is wrong.
    const std::filesystem::path folder = std::filesystem::path(*pdf).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      throw VblError::NotFound(folder.string(), "no such folder, so " + *pdf + " cannot be written");
    }
    WriteCopyPdf(*data, version, map, first, last, text, *pdf);
    return 0;
  }
  WriteOutput(arguments, text, TextCodec(version.Encoding(), data->codePage), !arguments.Flag("crlf"));
  return 0;
}

}  // namespace vbl::cli
