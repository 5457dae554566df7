// The repositories the user installs from: those of the SWORD project's
// master list (fetched by a refresh) and those the user added (HTTP, HTTPS,
// FTP or a local folder), kept in one text file of the user's configuration
// folder, and whether the user has accepted the disclaimer that comes before
// any network access. File: one entry a line, fields separated by a tab:
//   master-list<TAB>URL              where the master list comes from ("none": nowhere)
//   repository<TAB>NAME<TAB>URL      added by the user
//   listed<TAB>NAME<TAB>URL          from the master list, replaced by each refresh
//   disclaimer-accepted
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vbl {

struct Repository {
  std::string name;
  std::string url;  // without a trailing "/"; a folder path becomes file://
  bool fromMasterList = false;
};

class RepositoryList final {
 public:
  static constexpr const char* kFileName = "repositories.conf";
  static constexpr const char* kDefaultMasterList = "https://crosswire.org/ftpmirror/pub/sword/masterRepoList.conf";

  // The list in `file`; a missing file gives no repositories, the default
  // master list and no disclaimer accepted. Throws VblError (kIo) when the
  // file exists but cannot be read.
  static RepositoryList Load(const std::filesystem::path& file);
  // Writes the list (a temporary renamed over the file). Throws VblError.
  void Save() const;

  const std::vector<Repository>& Repositories() const { return m_repositories; }
  const Repository* Find(std::string_view name) const;
  // Adds a repository (or gives an added one of that name a new URL).
  // Throws VblError (kInvalidArgument) for an empty name, a name with a tab
  // or a line break, or a URL that is neither http(s)://, ftp:// nor a
  // folder (file:// or an absolute path).
  void Add(const std::string& name, const std::string& url);
  void SetMasterListed(std::vector<Repository> listed);

  const std::string& MasterListUrl() const { return m_masterListUrl; }
  // "none": refreshes read no master list.
  void SetMasterListUrl(std::string url) { m_masterListUrl = std::move(url); }
  bool DisclaimerAccepted() const { return m_disclaimerAccepted; }
  void AcceptDisclaimer() { m_disclaimerAccepted = true; }

 private:
  std::filesystem::path m_file;
  std::vector<Repository> m_repositories;
  std::string m_masterListUrl = kDefaultMasterList;
  bool m_disclaimerAccepted = false;
};

// The repositories of a master list (masterRepoList.conf: lines
// "...FTPSource=Caption|host|/folder" and HTTPSource, HTTPSSource alike).
std::vector<Repository> ParseMasterList(std::string_view text);

// The disclaimer asked before the first network access.
extern const char* const kRepositoryDisclaimer;

}  // namespace vbl
