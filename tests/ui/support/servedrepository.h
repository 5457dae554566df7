// A user of the Get modules dialog and the repository it installs from: the
// bundled maps and languages with the KJV as the data directory, an own
// module folder, a SWORD folder in a private HOME, and a repository list
// that names one repository ("Local", made of Debian's Nave and Reina-Valera
// 1909 and served on the loopback address) and no master list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/app/programdata.h"
#include "repository/moduleinstaller.h"
#include "support/repositoryfixture.h"
#include "support/tempdir.h"
#include "ui/support/bundleddatadir.h"

namespace vbl::test {

// Nave (a dictionary, English) and the Reina-Valera 1909 (a Bible, Spanish)
// with Nave at `naveVersion`.
std::vector<RepositoryEntry> NaveAndReinaValera(const std::string& naveVersion);

class ServedRepository {
 public:
  // The repository's module files go out in `mode` (repository_server.py).
  explicit ServedRepository(const std::string& mode = "plain");

  // Short stalls and pauses, so that a failure shows within seconds.
  static DownloadPolicy QuickPolicy();
  // No install left a staging folder in the SWORD folder.
  bool NoStagingLeft() const;

  TempDir work;
  BundledDataDir data;
  std::unique_ptr<RepositoryServer> server;
  DataLocations locations;
  InstallPlaces places;
  std::unique_ptr<ProgramData> program;  // loaded from `locations`
};

}  // namespace vbl::test
