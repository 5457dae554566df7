// The subcommands of vbl, one per file of this folder. Each takes the
// arguments after its name and returns the exit code; errors escape as
// VblError or UsageError (see arguments.h).
#pragma once

#include <string>
#include <vector>

namespace vbl::cli {

int BuildMap(const std::vector<std::string>& args);
int BuildSync(const std::vector<std::string>& args);
int BuildBible(const std::vector<std::string>& args);
int BuildDict(const std::vector<std::string>& args);
int BuildComment(const std::vector<std::string>& args);
int BuildLang(const std::vector<std::string>& args);
int BuildRcg(const std::vector<std::string>& args);
int Modules(const std::vector<std::string>& args);
int Show(const std::vector<std::string>& args);
int Search(const std::vector<std::string>& args);
int Ref(const std::vector<std::string>& args);
int Copy(const std::vector<std::string>& args);
int Notes(const std::vector<std::string>& args);
int ExportNoteSet(const std::vector<std::string>& args);
int ImportIntoNoteSet(const std::vector<std::string>& args);
int ExportStudy(const std::vector<std::string>& args);
int Lookup(const std::vector<std::string>& args);
int ExportMarkList(const std::vector<std::string>& args);
int ImportMarkList(const std::vector<std::string>& args);
// The SWORD import: vbl runs the program vbl-import-sword in its place
// (ImportSwordInHelper), which runs ImportSword; that one reads SWORD
// modules only through the workers it starts (RunImportWorker, for
// "vbl-import-sword --worker ...").
int ImportSword(const std::vector<std::string>& args);
int ImportSwordInHelper(const std::vector<std::string>& args);
int RunImportWorker(const std::vector<std::string>& args);
// Modules from SWORD repositories: vbl runs vbl-repo in its place
// (RepoInHelper), which runs Repo.
int Repo(const std::vector<std::string>& args);
int RepoInHelper(const std::vector<std::string>& args);

}  // namespace vbl::cli
