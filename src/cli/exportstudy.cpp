// vbl export study [--data DIR] [--version ABBR] [--out FILE]
//
// The study layer of a version as a study table (core/build/studytable.h),
// in UTF-8: what `vbl build bible --study` builds into a module again.
// Positions are those of the verse texts in UTF-8, whatever the version
// stores. A version without a layer gives an empty table.
#include <cstdio>

#include "cli/commands.h"
#include "cli/datadirectoryoptions.h"
#include "core/base/files.h"
#include "core/build/outputfile.h"
#include "core/build/studytable.h"
#include "core/study/studypositions.h"

namespace vbl::cli {

int ExportStudy(const std::vector<std::string>& args) {
  const Arguments arguments(args, {"data", "version", "out"});
  arguments.Positional(0, "export study [--data DIR] [--version ABBR] [--out FILE]");
  const auto data = OpenDataDirectory(arguments, VersionTables::kTexts);
  const BibleVersion& version = ChosenVersion(*data, arguments);
  const VerseMap& map = data->maps.Map(version.MapNumber());
  const TextCodec codec(version.Encoding(), data->codePage);
  VerseStudies studies;
  for (int n = version.FirstVerseNumber(); n <= version.LastVerseNumber(); ++n) {
    const VerseStudy study = version.ReadVerseStudy(n);
    if (!study.empty()) studies.emplace_hint(studies.end(), n, StudyPositionsInUtf8(study, version.ReadVerseText(n), codec));
  }
  const std::string table = WriteStudyTable(studies, map);
  if (const auto out = arguments.Value("out")) {
    WriteOutputFile(*out, table);
  } else {
    std::fwrite(table.data(), 1, table.size(), stdout);
  }
  return 0;
}

}  // namespace vbl::cli
