// OptionsDialog is the Options dialog, an editor of the options Settings
// holds: each control changes its value there at once, and the frame, the
// text, results and notes windows, the Finder and the Browser read it from
// Settings when they need it, so every change counts at once; OK and Cancel
// only close the dialog. The controls show the settings when the dialog is
// made (once, at start-up, after the frame) and each time it is shown. The
// three display fonts and the highlight colour live in Settings too; the
// dialog edits them there and re-renders the windows that use them, and so
// the compare list, which Settings keeps for the run only.
//
// The frame owns the dialog (it is the dialog's parent); the dialog refers to
// the program-wide data and the frame.
#pragma once

#include <QDialog>
#include <QItemSelection>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/app/programdata.h"
#include "ui/frame/mdichild.h"

class QButtonGroup;
class QCheckBox;
class QColorDialog;
class QFontDialog;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vbl::ui {

class HighContrastSwitch;
class ModuleFontsBox;

class MainWindow;

class OptionsDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(OptionsDialog)

 public:
  // Builds the four tabs, takes the captions of the active language and the
  // options of the settings, and fills the two version lists: every Bible
  // version of the catalogue, selected when its load flag is set (the
  // settings' load flags follow the list from then on), and every loaded
  // version (slot order), all selected.
  OptionsDialog(ProgramData& data, MainWindow& frame);
  ~OptionsDialog() override;

  // Captions from the active language's messages.
  void ApplyLanguage();

  // ---- the options ----------------------------------------------------------
  // The controls show the options as Settings holds them now (after a
  // change made elsewhere: the frame's tiling, the Finder's word list). A
  // tiling method below 0 selects no item, above 1 selects horizontal. Emits
  // none of the click signals and tiles nothing.
  void ShowSettings();
  // Whether version slot `slot` is selected in "Versions in compare mode:";
  // false for a slot outside the list.
  bool InCompareList(int slot) const;

  // ---- commands -------------------------------------------------------------
  // "Save window setup now": runs the window setup save when one is set;
  // otherwise writes section Main (Maximized, and the frame's bounds when it
  // is not maximised). Throws VblError when the settings file cannot be
  // written.
  void SaveWindowSetup();
  void SetWindowSetupSave(std::function<void()> save) { m_windowSetupSave = std::move(save); }
  // Renders again every window that uses `font`, in the frame's child order.
  void RefreshWindows(DisplayFont font);

  // ---- components ----------------------------------------------------------------
  QTabWidget* pages = nullptr;
  QWidget* windowsPage = nullptr;
  QWidget* versionsPage = nullptr;
  QWidget* searchPage = nullptr;
  QWidget* browserNotesPage = nullptr;
  // Tab 0 "Windows".
  QGroupBox* tilingGroup = nullptr;
  QCheckBox* smartTilingBox = nullptr;
  QGroupBox* tilingMethodGroup = nullptr;
  std::array<QRadioButton*, 2> tilingMethodButtons{};  // "&Vertical", "&Horizontal"
  QGroupBox* savingGroup = nullptr;
  QCheckBox* saveWindowsBox = nullptr;
  QPushButton* saveWindowsNowButton = nullptr;
  // The high-contrast colour set for the whole program (as the desktop's
  // high-contrast palette gives it anyway).
  QCheckBox* highContrastBox = nullptr;
  // Tab 1 "Versions".
  QLabel* loadVersionsLabel = nullptr;
  QListWidget* loadVersionsList;  // one entry per catalogue version, list order
  QCheckBox* chooseOnStartupBox = nullptr;
  QLabel* compareVersionsLabel = nullptr;
  QListWidget* compareVersionsList;  // entry i is version slot i
  QPushButton* bibleFontButton = nullptr;
  ModuleFontsBox* moduleFontsBox = nullptr;  // the font of each loaded version
  // Tab 2 "Search".
  QGroupBox* finderGroup = nullptr;
  QCheckBox* showWordListBox = nullptr;
  QCheckBox* smartSwitchBox = nullptr;
  QGroupBox* resultsGroup = nullptr;
  QCheckBox* newContextBox = nullptr;
  QPushButton* resultsFontButton = nullptr;
  QPushButton* highlightColorButton = nullptr;
  // The colour the words of Christ take while Bible > Study shows them.
  QPushButton* wordsOfChristColourButton = nullptr;
  // Tab 3 "Browser / Notes".
  QGroupBox* browserGroup = nullptr;
  QCheckBox* immediateActionBox = nullptr;
  QCheckBox* shortNamesBox = nullptr;
  QCheckBox* smartClosingBox = nullptr;
  QCheckBox* classicTextFilesBox = nullptr;
  QGroupBox* notesGroup = nullptr;
  QCheckBox* smartSaveBox = nullptr;
  QCheckBox* smartMovingBox = nullptr;
  QPushButton* notesFontButton = nullptr;
  // The bottom strip.
  QPushButton* okButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* helpButton = nullptr;
  // The font dialog (with an Apply button, ApplyChosenFont) and the colour
  // dialog, run modally by the font buttons and highlightColorButton. Each
  // is made the first time it is run and kept from then on (null before):
  // Qt's font dialog lists every installed family as it is made, which no
  // start of the program should wait for.
  QFontDialog* fontDialog = nullptr;
  QPushButton* fontApplyButton = nullptr;
  QColorDialog* colorDialog = nullptr;

 signals:
  // The user clicked "&Show word list": the Finder, when it exists, sets its
  // list-hidden flag to !on.
  void ShowListClicked(bool on);
  // The user clicked "&Immediate action": when on and the Browser is
  // showing, it runs its OK command once.
  void BrowseActionClicked(bool on);
  // The user clicked "&Use short book names": the Browser takes width 160
  // (on) or 230 (off) and rebuilds its book list.
  void ShortNamesClicked(bool on);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateComponents();
  // Each box and the tiling buttons write their value into the settings as
  // they change.
  std::vector<std::pair<QCheckBox*, bool OptionStates::*>> OptionBoxes() const;
  void ConnectOptions();
  void SetTilingMethod(int method);
  void FillVersionLists();
  // The settings' load flags := the load list's selection.
  void TakeLoadFlags();
  // At least one entry stays selected: a click that leaves none selects
  // the clicked entry again.
  void KeepOneSelected(QListWidget* list, const QItemSelection& deselected);
  void OnTilingMethodClicked();
  void OnCompareVersionsClicked();
  void OnImmediateActionClicked();
  void ShowHelp();
  void MakeFontDialog();
  void MakeColorDialog();
  void ChooseFont(DisplayFont font);
  void ApplyChosenFont();
  void ChooseHighlightColor();
  // The palette the option asks for; every window renders again in it.
  void ApplyHighContrast(bool on);
  void ChooseWordsOfChristColour();
  FontSetting& FontFor(DisplayFont font);
  // The font dialog's font as a setting.
  FontSetting ChosenFont() const;

  ProgramData& m_data;
  MainWindow& m_frame;
  // Made with the dialog, at start-up, before the option changes the palette.
  std::unique_ptr<HighContrastSwitch> m_highContrast;
  QButtonGroup* m_tilingButtons;
  std::function<void()> m_windowSetupSave;
  // The font that the running font dialog edits, and whether its Apply
  // already showed the dialog's font in the windows.
  DisplayFont m_fontEdited = DisplayFont::kBible;
  bool m_applied = false;
  // The edited font's name as stored, and the family the dialog was given
  // for it.
  std::string m_editedName;
  QString m_shownFamily;
  // Set while KeepOneSelected selects an entry again.
  bool m_reselecting = false;
};

}  // namespace vbl::ui
