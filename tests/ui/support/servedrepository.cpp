/*
 * Builds a served repository and a program set up to use it, under temporary folders. The
 * constructor works in order: the server must exist before its address can go into the repository
 * list, and the program data is loaded last, from the finished locations.
 */
#include "ui/support/servedrepository.h"

#include <cstdlib>

#include "core/app/dataloader.h"

namespace vbl::test {

std::vector<RepositoryEntry> NaveAndReinaValera(const std::string& naveVersion) {
  return {{"nave.conf", "modules/lexdict/zld/nave", naveVersion},
          {"spaRV1909eb.conf", "modules/texts/ztext/spaRV1909eb", "1.0"}};
}

ServedRepository::ServedRepository(const std::string& mode) : data({"kjv.dat"}) {
  // This holds for the whole process and replaces any earlier HOME, so it comes before everything
  // else here that might read it.
  setenv("HOME", (work / "home").c_str(), 1);
  MakeRepository(work / "repo", NaveAndReinaValera("3.0"));
  server = std::make_unique<RepositoryServer>(work / "repo", work.Path());
  locations.dataDir = data.Path();
  locations.configDir = work / "config";
  locations.userModuleDir = work / "modules";
  locations.portable = false;
  places.listFile = work / "config/repositories.conf";
  places.cacheDir = work / "cache";
  places.swordDir = work / "home/.sword";
  places.import.place.dataDir = data.Path();
  places.import.place.outDir = locations.userModuleDir;
  places.import.helper = VBL_IMPORT_HELPER;
  RepositoryList list = RepositoryList::Load(places.listFile);
  list.Add("Local", server->Url(mode));
  list.SetMasterListUrl("none");
  list.Save();
  program = std::make_unique<ProgramData>();
  LoadDataDirectory(*program, locations);
}

DownloadPolicy ServedRepository::QuickPolicy() {
  DownloadPolicy policy;
  policy.stallSeconds = 2;
  policy.attempts = 2;
  policy.firstPause = std::chrono::milliseconds(100);
  return policy;
}

bool ServedRepository::NoStagingLeft() const {
  // With the error code, a SWORD folder that does not exist gives no entries instead of an
  // exception, and the answer is true.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(places.swordDir, ec)) {
    if (entry.path().filename().string().starts_with(".vbl-install-")) return false;
  }
  return true;
}

}  // namespace vbl::test
