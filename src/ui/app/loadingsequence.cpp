/*
 * Connects the core loader to the windows through hooks: SplashHooks turns its callbacks into
 * splash progress, and LoadProgramData adds the question about versions. The hooks refer to `data`
 * and the splash without owning them, so both must outlive the loading.
 */
#include "ui/app/loadingsequence.h"

#include <QApplication>
#include <QCursor>

#include "core/app/dataloader.h"
#include "core/lang/messagenumbers.h"
#include "ui/app/loadversionsdialog.h"
#include "ui/app/splashscreen.h"
#include "ui/app/uitext.h"

namespace vbl::ui {
namespace {

// The splash's share of loading: progress and the version being loaded.
DataLoadHooks SplashHooks(const ProgramData& data, SplashScreen* splash) {
  DataLoadHooks hooks;
  if (splash == nullptr) return hooks;
  // With 5 steps a version, 3 slots give a bar of 15.
  hooks.beginVersions = [splash](int slotCount) { splash->StartProgress(kLoadStepsPerVersion * slotCount); };
  hooks.beginVersion = [&data, splash](const BibleVersion& version) {
    // Made when the hook runs, because LoadProgramData builds the hooks before `data` holds its
    // texts.
    const UiText text(data);
    splash->SetStatus(text.Message(message::kLoadingVersion) + QLatin1Char(' ') + text.FromBytes(version.Title()));
  };
  hooks.step = [splash] { splash->StepProgress(); };
  hooks.endVersions = [&data, splash] {
    splash->HideProgress();
    splash->SetStatus(UiText(data).Message(message::kAllVersionsLoaded));
  };
  return hooks;
}

}  // namespace

void LoadAllVersions(ProgramData& data, SplashScreen* splash) {
  vbl::LoadAllVersions(data, SplashHooks(data, splash));
}

void LoadProgramData(ProgramData& data, const std::filesystem::path& dataDir, SplashScreen* splash,
                     QWidget* dialogParent) {
  LoadProgramData(data, DataLocations::Portable(dataDir), splash, dialogParent);
}

void LoadProgramData(ProgramData& data, const DataLocations& locations, SplashScreen* splash,
                     QWidget* dialogParent) {
  DataLoadHooks hooks = SplashHooks(data, splash);
  hooks.chooseVersions = [&data, splash, dialogParent] {
    if (!data.settings->AskBeforeLoad() || data.catalogue.Versions().empty()) return;
    // Expects one override cursor from the caller: it comes off for the dialog and goes back
    // afterwards. With none set, the later call would leave an extra wait cursor.
    QApplication::restoreOverrideCursor();
    LoadVersionsDialog dialog(data.catalogue, UiText(data), dialogParent);
    // The result is not needed: cancelling leaves the load flags as they were and loading goes on.
    dialog.exec();
    if (splash != nullptr) splash->raise();
    QApplication::setOverrideCursor(Qt::WaitCursor);
  };
  LoadDataDirectory(data, locations, hooks);
}

}  // namespace vbl::ui
