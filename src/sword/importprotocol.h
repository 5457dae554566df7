// The lines the SWORD import worker (vbl-import-sword --worker ...) writes on
// its standard output for the process that runs it: a tag, then fields
// separated by tabs, each field with backslash, tab and line break escaped
// ("\\", "\t", "\n"), so that no text from a module can break a line.
//
//   progress DONE TOTAL      how far the read of the module has come
//   module INFO...           one listed module (FieldsOf(SwordModuleInfo))
//   info INFO...             the module being imported
//   imported REPORT...       what was written (FieldsOf(ImportReport))
//   refused MESSAGE          why the module was not imported
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/import/swordimport.h"
#include "core/import/swordmodule.h"

namespace vbl {

struct ProtocolLine {
  std::string tag;
  std::vector<std::string> fields;
};

// One line, with its line break.
std::string FormatProtocolLine(std::string_view tag, const std::vector<std::string>& fields);
// `line` without its line break.
ProtocolLine ParseProtocolLine(std::string_view line);

std::vector<std::string> FieldsOf(const SwordModuleInfo& info);
// Missing fields are left empty.
SwordModuleInfo InfoFromFields(const std::vector<std::string>& fields);

std::vector<std::string> FieldsOf(const ImportReport& report);
ImportReport ReportFromFields(const std::vector<std::string>& fields);

}  // namespace vbl
