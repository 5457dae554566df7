// OptionsDialog is the Options dialog. Its controls are the program's live
// settings: the frame, the text, results and notes windows, the Finder and the
// Browser read a setting by asking the dialog (MainWindow::Options()) at the
// moment they need it, so every change counts at once; OK and Cancel only
// close the dialog. The controls start from the settings file when the dialog
// is made (once, at start-up, after the frame) and go back to it at exit
// through States(). The three display fonts and the highlight colour live in
// Settings; the dialog edits them there and re-renders the windows that use
// them.
//
// The frame owns the dialog (it is the dialog's parent); the dialog refers to
// the program-wide data and the frame.
#pragma once

#include <QDialog>
#include <QItemSelection>
#include <array>
#include <functional>

#include "core/app/programdata.h"
#include "core/settings/optionstates.h"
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

class ModuleFontsBox;

class MainWindow;

class OptionsDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(OptionsDialog)

 public:
  // Builds the four tabs, takes the captions of the active language and the
  // states of section Options (defaults without settings), and fills the two
  // version lists: every Bible version of the catalogue, selected when its
  // load flag is set, and every loaded version (slot order), all selected.
  OptionsDialog(ProgramData& data, MainWindow& frame);

  // Captions from the active language's messages.
  void ApplyLanguage();

  // ---- the live settings ----------------------------------------------------
  bool SmartTiling() const;
  void SetSmartTiling(bool on);
  // The selected item of the preferred tiling method: 0 vertical, 1
  // horizontal, -1 none (a negative value in the settings file).
  int TilingMethod() const;
  // Below 0 selects no item, above 1 selects horizontal. Does not tile.
  void SetTilingMethod(int method);
  bool SaveWindows() const;
  bool AskBeforeLoad() const;
  bool NewContext() const;
  bool SmartSave() const;
  bool SmartMove() const;
  bool ShowList() const;
  // The Finder's own list toggle keeps the box in step through this; it
  // does not emit ShowListClicked.
  void SetShowList(bool on);
  bool SmartSwitch() const;
  bool BrowseAction() const;
  bool ShortNames() const;
  bool SmartClosing() const;
  // Whether the Copier saves files in the classic form (code page, CR LF).
  bool ClassicTextFiles() const;
  // Whether version slot `slot` is selected in "Versions in compare mode:";
  // false for a slot outside the list.
  bool InCompareList(int slot) const;
  // The states the settings save at exit takes: every box, the tiling method
  // and one load flag per catalogue version. `language` is left at its
  // default: the frame knows the active language.
  OptionStates States() const;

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
  QTabWidget* pages;
  QWidget* windowsPage;
  QWidget* versionsPage;
  QWidget* searchPage;
  QWidget* browserNotesPage;
  // Tab 0 "Windows".
  QGroupBox* tilingGroup;
  QCheckBox* smartTilingBox;
  QGroupBox* tilingMethodGroup;
  std::array<QRadioButton*, 2> tilingMethodButtons;  // "&Vertical", "&Horizontal"
  QGroupBox* savingGroup;
  QCheckBox* saveWindowsBox;
  QPushButton* saveWindowsNowButton;
  // Tab 1 "Versions".
  QLabel* loadVersionsLabel;
  QListWidget* loadVersionsList;  // one entry per catalogue version, list order
  QCheckBox* chooseOnStartupBox;
  QLabel* compareVersionsLabel;
  QListWidget* compareVersionsList;  // entry i is version slot i
  QPushButton* bibleFontButton;
  ModuleFontsBox* moduleFontsBox;  // the font of each loaded version
  // Tab 2 "Search".
  QGroupBox* finderGroup;
  QCheckBox* showWordListBox;
  QCheckBox* smartSwitchBox;
  QGroupBox* resultsGroup;
  QCheckBox* newContextBox;
  QPushButton* resultsFontButton;
  QPushButton* highlightColorButton;
  // Tab 3 "Browser / Notes".
  QGroupBox* browserGroup;
  QCheckBox* immediateActionBox;
  QCheckBox* shortNamesBox;
  QCheckBox* smartClosingBox;
  QCheckBox* classicTextFilesBox;
  QGroupBox* notesGroup;
  QCheckBox* smartSaveBox;
  QCheckBox* smartMovingBox;
  QPushButton* notesFontButton;
  // The bottom strip.
  QPushButton* okButton;
  QPushButton* cancelButton;
  QPushButton* helpButton;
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
  void SetStates(const OptionStates& states);
  void FillVersionLists();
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
  FontSetting& FontFor(DisplayFont font);
  // The font dialog's font as a setting.
  FontSetting ChosenFont() const;

  ProgramData& m_data;
  MainWindow& m_frame;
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
  // Settings kept for tests that build the dialog without a settings file.
  std::array<FontSetting, 3> m_fallbackFonts;
};

}  // namespace vbl::ui
