/*
 * Keeps the repository list as tab-separated lines on disk and as objects in memory, and turns
 * master list text into repositories. Load and Save are the two ends of the file form: Fields
 * splits what Save has joined. Add and SetMasterListed change memory only, so a change lasts once
 * Save has run. Added and listed entries share one vector and are told apart by fromMasterList:
 * SetMasterListed replaces the listed ones, Add touches only the others.
 */
#include "repository/repositorylist.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/base/error.h"
#include "core/base/files.h"

namespace vbl {
namespace {

// Keeps empty fields, so the result has at least one element and Load may read f[0] even for an
// empty line.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    // With no tab left, tab - start is a huge count, which substr cuts to the rest of the line.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::string NormalisedUrl(std::string url) {
  while (url.size() > 1 && url.back() == '/') url.pop_back();
  if (url.starts_with("/")) url = "file://" + url;
  return url;
}

}  // namespace

const char* const kRepositoryDisclaimer =
    "Modules are installed from repositories that others run. Whether a module may be used,\n"
    "copied or shared is up to the terms its own distributors set: read them before you install.\n"
    "Downloading modules also tells the repository's server your address and the modules you ask\n"
    "for, which in some places can put you at risk. Neither the SWORD project nor Verbalumen\n"
    "stands behind the modules of the repositories, their content or their use.\n";

RepositoryList RepositoryList::Load(const std::filesystem::path& file) {
  RepositoryList list;
  // Set before the early return, so that a list whose file does not exist yet knows where Save is
  // to write.
  list.m_file = file;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return list;
  std::istringstream in(ReadWholeFile(file, 1 << 20, "repository list"));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> f = Fields(line);
    // Lines that fit none of these shapes are skipped, and the next Save therefore drops them from
    // the file.
    if (f[0] == "master-list" && f.size() == 2) list.m_masterListUrl = f[1];
    else if (f[0] == "disclaimer-accepted") list.m_disclaimerAccepted = true;
    else if ((f[0] == "repository" || f[0] == "listed") && f.size() == 3 && !f[1].empty()) {
      list.m_repositories.push_back({f[1], NormalisedUrl(f[2]), f[0] == "listed"});
    }
  }
  return list;
}

void RepositoryList::Save() const {
  std::string text = "master-list\t" + m_masterListUrl + "\n";
  if (m_disclaimerAccepted) text += "disclaimer-accepted\n";
  for (const Repository& r : m_repositories) {
    text += std::string(r.fromMasterList ? "listed" : "repository") + "\t" + r.name + "\t" + r.url + "\n";
  }
  std::error_code ec;
  std::filesystem::create_directories(m_file.parent_path(), ec);
  const std::filesystem::path temporary = m_file.string() + ".new";
  {
    // The block closes the stream before the rename. The flush comes before the test because a
    // failed write may show only when the buffer is written out; a folder that could not be
    // created shows here too, as a failed open.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      throw VblError::Io(m_file.string(), "cannot write the repository list");
    }
  }
  std::filesystem::rename(temporary, m_file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    throw VblError::Io(m_file.string(), "cannot write the repository list");
  }
}

// The pointer leads into m_repositories, so a later Add or SetMasterListed can leave it dangling.
// Null when no name matches.
const Repository* RepositoryList::Find(std::string_view name) const {
  // An added repository goes before a listed one of the same name.
  const Repository* found = nullptr;
  for (const Repository& r : m_repositories) {
    if (r.name == name && (!found || !r.fromMasterList)) found = &r;
  }
  return found;
}

void RepositoryList::Add(const std::string& name, const std::string& url) {
  // Tabs and line breaks separate fields and entries in the file, so a name holding one would read
  // back differently.
  if (name.empty() || name.find_first_of("\t\r\n") != std::string::npos) {
    throw VblError::InvalidArgument("a repository needs a name without tabs or line breaks");
  }
  const std::string normal = NormalisedUrl(url);
  const bool known = normal.starts_with("http://") || normal.starts_with("https://") ||
                     normal.starts_with("ftp://") || normal.starts_with("file:///");
  if (!known || normal.find_first_of("\t\r\n ") != std::string::npos) {
    throw VblError::InvalidArgument("\"" + url + "\" is no repository address: give http://, https://, ftp:// or a folder");
  }
  // A listed entry of the same name is left alone; the new one is appended and Find prefers it.
  for (Repository& r : m_repositories) {
    if (r.name == name && !r.fromMasterList) {
      r.url = normal;
      return;
    }
  }
  m_repositories.push_back({name, normal, false});
}

void RepositoryList::SetMasterListed(std::vector<Repository> listed) {
  // Listed entries missing from the new list disappear this way, and an empty list removes them
  // all.
  std::erase_if(m_repositories, [](const Repository& r) { return r.fromMasterList; });
  for (Repository& r : listed) {
    r.fromMasterList = true;
    m_repositories.push_back(std::move(r));
  }
}

std::vector<Repository> ParseMasterList(std::string_view text) {
  std::vector<Repository> found;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The key is searched for anywhere in the line, since a prefix may precede it. None of the
    // keys is contained in another, so their order does not affect the match.
    for (const auto& [key, scheme] : {std::pair{"HTTPSSource=", "https://"}, std::pair{"HTTPSource=", "http://"},
                                      std::pair{"FTPSource=", "ftp://"}}) {
      const size_t at = line.find(key);
      if (at == std::string::npos) continue;
      std::vector<std::string> parts;
      std::istringstream value(line.substr(at + std::string_view(key).size()));
      // getline yields no part after a final "|", so "Caption|host|" gives two parts and is
      // skipped below.
      for (std::string part; std::getline(value, part, '|');) parts.push_back(part);
      if (parts.size() >= 3 && !parts[0].empty() && !parts[1].empty() &&
          parts[0].find('\t') == std::string::npos && parts[1].find_first_of("/ \t") == std::string::npos) {
        std::string folder = parts[2];
        if (!folder.starts_with("/")) folder = "/" + folder;
        found.push_back({parts[0], NormalisedUrl(scheme + parts[1] + folder), true});
      }
      break;
    }
  }
  return found;
}

}  // namespace vbl
