// vbl copy [--data DIR] [--version ABBR] --from REF --to REF [--style 1-5] [--out FILE]
//
// The Copier's text of a range of a Bible version, in UTF-8 with CR LF line
// ends, to standard output or to FILE. An end before the start copies the
// start verse; a verse the version lacks is copied as "---". A REF whose
// book, chapter or verse the version's map lacks is an error.
#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "cli/output.h"
#include "cli/writtenreference.h"
#include "core/copier/copyitems.h"
#include "core/copier/copyrange.h"
#include "core/copier/copytextwriter.h"

namespace vbl::cli {

int Copy(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data", "version", "from", "to", "style", "out"});
  arguments.Positional(0, "copy [--data DIR] [--version ABBR] --from REF --to REF [--style 1-5] [--out FILE]");
  const int style = arguments.Integer("style", kFirstCopyStyle);
  if (style < kFirstCopyStyle || style > kLastCopyStyle) throw UsageError("--style takes 1 to 5");
  const std::string from = arguments.Required("from");
  const std::string to = arguments.Required("to");

  const auto data = OpenDataDirectory(arguments);
  const BibleVersion& version = ChosenVersion(*data, arguments);
  const VerseMap& map = data->maps.Map(version.MapNumber());
  const std::string owner = data->codePage.ToUtf8(version.Abbreviation());
  const int first = VerseOfWrittenReference(*data, from, map, owner);
  const int last = EffectiveRangeEnd(first, VerseOfWrittenReference(*data, to, map, owner));
  const std::string text =
      data->codePage.ToUtf8(*CopyBibleRange(version, data->maps, data->languages, first, last, style));
  WriteOutput(arguments, text);
  return 0;
}

}  // namespace vbl::cli
