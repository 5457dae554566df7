// Settings is the program's settings file (verbalum.ini in the data
// directory) and the values it keeps in memory for the whole run: every
// option of the Options dialog (section Options, read when the object is
// made; the dialog's controls change them here at once), the three display
// fonts, the highlight colour of search hits and the ten bookmarks (read by
// ReadSettings). All of them are written back by WriteSettings at exit. The
// other keys (window setup, load flags, code page) are read from the file
// when asked, each with its default for a missing file, key or non-number;
// the window setup save writes the Main and Browser keys through the Write...
// members. Texts are code page bytes as stored.
//
// Every write reaches the file at once. A write that fails throws VblError
// (kIo) whose reason is "Unable to write to <file>: <why>".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings/fontsetting.h"
#include "core/settings/inifile.h"
#include "core/settings/optionstates.h"
#include "core/settings/windowbounds.h"

namespace vbl {

class CodePage;

class Settings final {
 public:
  static constexpr std::string_view kFileName = "verbalum.ini";
  static constexpr int kBookmarkCount = 10;
  static constexpr int32_t kDefaultHighlightColor = 255;  // 0x00BBGGRR: red

  // `path` is the settings file; it need not exist (it is created by the
  // first write). The options are read from it; nothing else is read yet.
  explicit Settings(std::filesystem::path path);

  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // The file object, for keys without an accessor of their own.
  IniFile& File() { return m_file; }
  const IniFile& File() const { return m_file; }

  // Makes section and key names (the version abbreviations of section Load)
  // compare case-insensitively in `codePage`.
  void SetCodePage(const CodePage& codePage);

  // Reads the three fonts, the highlight colour and the bookmarks into memory.
  void ReadSettings();

  // The save at exit of the values in memory, in this order: section Load
  // (one key per entry of Options().loadFlags), section Options, then, when
  // Options().saveWindows is on, `saveWindowSetup` (it writes the Main and
  // Browser keys and the desktop file), the three font sections with the
  // highlight colour, and the bookmarks.
  // A version abbreviation that cannot be a key (it holds "=", say) is left
  // out: it reads as the default, loaded.
  // Throws VblError from the first failed write, which ends the save. An
  // exception from `saveWindowSetup` does not keep the fonts and bookmarks
  // from being written; it is rethrown after them.
  void WriteSettings(const std::function<void()>& saveWindowSetup = {});

  // The options in memory, for the Options dialog to edit (and the Finder's
  // own word list toggle); they count at once and reach the file at exit.
  // The readers ask the accessors of section Options below.
  OptionStates& Options() { return m_options; }

  // The values held in memory; the Options dialog edits them.
  FontSetting& BibleFont() { return m_bibleFont; }
  const FontSetting& BibleFont() const { return m_bibleFont; }
  FontSetting& ResultFont() { return m_resultFont; }
  const FontSetting& ResultFont() const { return m_resultFont; }
  FontSetting& NotesFont() { return m_notesFont; }
  const FontSetting& NotesFont() const { return m_notesFont; }
  // A Windows colour value 0x00BBGGRR, as stored.
  int32_t HighlightColor() const { return m_highlightColor; }
  void SetHighlightColor(int32_t color) { m_highlightColor = color; }
  // Bookmark 1 .. 10 is index 0 .. 9: a verse number of map 0, as stored
  // (not checked against the map). Throws VblError (kInvalidArgument) for an
  // index outside 0 .. 9.
  int32_t Bookmark(int index) const;
  void SetBookmark(int index, int32_t verse);
  // The compare list: whether version slot `slot` takes part in compare
  // mode and parallel columns. Every slot does until the Options dialog
  // takes it out; the list is for this run only (never written).
  bool InCompareList(int slot) const;
  void SetInCompareList(int slot, bool in);

  // Section Main. The bounds default to 640 x 452 centred on a screen of the
  // given size: Top := screen height div 2 - Height div 2, Left := screen
  // width div 2 - Width div 2, from the Width and Height just read.
  bool Maximized() const;
  // Whether a window setup was saved (Main has a Width): false on a first
  // start, and while Save windows is off.
  bool HasMainBounds() const;
  WindowBounds MainBounds(int32_t screenWidth, int32_t screenHeight) const;
  bool OpenedWindows() const;
  void WriteMaximized(bool maximized);
  // Writes Top, Left, Width, Height in this order.
  void WriteMainBounds(const WindowBounds& bounds);
  void WriteOpenedWindows(bool opened);
  // "Parallel columns": the positions (0-based, in file order) of the
  // desktop file's text window records whose windows show parallel
  // columns. The record has no byte for it that old files leave defined, so
  // it lives here. Unreadable entries are skipped.
  std::vector<int> ParallelColumnRecords() const;
  void WriteParallelColumnRecords(const std::vector<int>& records);
  // "Minimized windows": the same for the records of windows that were
  // minimised (their bounds are those the window gets back when restored).
  std::vector<int> MinimizedRecords() const;
  void WriteMinimizedRecords(const std::vector<int>& records);

  // Section Browser: like Main, with a default size of 230 x 325.
  bool BrowserLoad() const;
  WindowBounds BrowserBounds(int32_t screenWidth, int32_t screenHeight) const;
  void WriteBrowserLoad(bool load);
  void WriteBrowserBounds(const WindowBounds& bounds);

  // Section Options, as held in memory.
  bool SmartTiling() const;
  // As stored: 0 vertical, 1 horizontal; other values are the reader's to
  // interpret.
  int32_t TilingMethod() const;
  bool SaveWindows() const;
  bool AskBeforeLoad() const;
  bool NewContext() const;
  bool SmartSave() const;
  bool SmartMove() const;
  bool ShowList() const;
  bool SmartSwitch() const;
  bool BrowseAction() const;
  bool ShortNames() const;
  bool SmartClosing() const;
  // Whether saved copies keep the classic form (code page bytes, CR LF).
  bool ClassicTextFiles() const;
  // Whether the Options dialog asks for the high-contrast colour set.
  bool HighContrast() const;
  // The reading aloud choices as stored; the reader checks their range.
  int32_t ReadingSpeed() const;
  int32_t StopReadingAfter() const;
  std::string Language() const;
  // The Windows code page of every text ("Code page", default 1252), read
  // from the file: it cannot change while the program runs.
  int32_t CodePageNumber() const;

  // Section Load: whether the version with this abbreviation loads at start
  // (default true, so a version new to the data directory loads).
  bool LoadFlag(std::string_view abbreviation) const;

  // Section "Module fonts": the font family the version with this
  // abbreviation shows in, as chosen in the Options dialog; "" (the default)
  // for the font that holds its script; writing "" goes back to that.
  std::string ModuleFont(std::string_view abbreviation) const;
  void WriteModuleFont(std::string_view abbreviation, std::string_view family);

 private:
  IniFile m_file;
  FontSetting m_bibleFont;
  FontSetting m_resultFont;
  FontSetting m_notesFont;
  int32_t m_highlightColor = kDefaultHighlightColor;
  OptionStates m_options;
  // The version slots taken out of the compare list, ascending.
  std::vector<int> m_notCompared;
  // The study toggles as the file held them: only changed ones are written.
  StudyOptions m_studyAsRead;
  std::array<int32_t, kBookmarkCount> m_bookmarks{};
};

}  // namespace vbl
