/*
 * Keeps the options, fonts, highlight colour and bookmarks in memory and maps them to the sections
 * and keys of one INI file through IniFile. The constructor loads the options, ReadSettings loads
 * the fonts, the highlight colour and the bookmarks, and WriteSettings stores both groups. Window
 * bounds, the maximized and opened-windows flags, record lists, module fonts and the code page
 * number have no copy here: their methods read or write the file at each call. The helpers at the
 * top hold the stored format of fonts, bounds and lists, so that reading and writing agree.
 */
#include "core/settings/settings.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/base/codepage.h"
#include "core/base/error.h"

namespace vbl {
namespace {

// Section names as stored in the file. Changing one would leave what existing files hold under the
// old name unread.
constexpr std::string_view kMain = "Main";
constexpr std::string_view kOptions = "Options";
constexpr std::string_view kLoad = "Load";
constexpr std::string_view kModuleFonts = "Module fonts";
constexpr std::string_view kBrowser = "Browser";
constexpr std::string_view kBibleFont = "Bible font settings";
constexpr std::string_view kResultFont = "Result font settings";
constexpr std::string_view kNotesFont = "Notes font settings";
constexpr std::string_view kBookmarks = "Bookmarks";

// Sizes that ReadBounds falls back on when the file has no usable Width or Height.
constexpr int32_t kMainWidth = 640;
constexpr int32_t kMainHeight = 452;
constexpr int32_t kBrowserWidth = 230;
constexpr int32_t kBrowserHeight = 325;

// A list of desktop record positions under `key` of section Main, written
// as "0,3,12"; entries that are no small number are skipped.
std::vector<int> ReadRecordList(const IniFile& file, std::string_view key) {
  const std::string list = file.ReadString(kMain, key, "");
  std::vector<int> records;
  size_t start = 0;
  // The bound is <= so that start may equal the size: an empty list or a trailing comma then
  // yields one empty item, which is skipped. For "0,3,12" start runs 0, 2, 4; at the last item
  // find gives npos, min turns it into 6, and start becomes 7, which ends the loop.
  while (start <= list.size()) {
    const size_t end = std::min(list.find(',', start), list.size());
    const std::string item = list.substr(start, end - start);
    // At most six digits, so the largest value is 999999 and std::stoi can neither overflow nor
    // throw. A sign or a blank inside the item makes it skipped: "0, 3" yields only 0.
    if (!item.empty() && item.size() < 7 &&
        std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      records.push_back(std::stoi(item));
    }
    start = end + 1;
  }
  return records;
}

// Keeps the order given. An empty vector still writes the key, with an empty value, so that an
// earlier list does not survive; ReadRecordList turns that back into an empty vector.
void WriteRecordList(IniFile& file, std::string_view key, const std::vector<int>& records) {
  std::string list;
  for (int r : records) {
    if (!list.empty()) list += ',';
    list += std::to_string(r);
  }
  file.WriteString(kMain, key, list);
}

// Each key that is on replaces the style, so Bold and Italic together read
// as italic only.
FontSetting ReadFont(const IniFile& file, std::string_view section) {
  // A default-constructed font supplies the fallbacks. A Name key that is present but empty still
  // gives an empty name, since only a missing key takes the default.
  const FontSetting defaults;
  FontSetting font;
  font.name = file.ReadString(section, "Name", defaults.name);
  font.size = file.ReadInteger(section, "Size", defaults.size);
  if (file.ReadBool(section, "Bold", false)) {
    font.bold = true;
    font.italic = false;
  }
  if (file.ReadBool(section, "Italic", false)) {
    font.bold = false;
    font.italic = true;
  }
  // Tested last, so BoldItalic wins over either of the other keys.
  if (file.ReadBool(section, "BoldItalic", false)) {
    font.bold = true;
    font.italic = true;
  }
  return font;
}

// A key is on only when the style is exactly that one: any underline or
// strike-out makes all three off.
void WriteFont(IniFile& file, std::string_view section, const FontSetting& font) {
  const bool plain = !font.underline && !font.strikeout;
  file.WriteString(section, "Name", font.name);
  file.WriteInteger(section, "Size", font.size);
  // All three keys are written each time, so one left on by an earlier style is turned off. At
  // most one ends up on, which lets ReadFont restore the same style whatever order it tests them
  // in.
  file.WriteBool(section, "Bold", plain && font.bold && !font.italic);
  file.WriteBool(section, "Italic", plain && !font.bold && font.italic);
  file.WriteBool(section, "BoldItalic", plain && font.bold && font.italic);
}

// Each missing key falls back on its own. The size is read first because the default position
// centres it: 640 by 452 on a 1920 by 1080 screen gives left 960 - 320 = 640 and top 540 - 226 =
// 314. Stored values are returned as they are, without fitting them to the screen.
WindowBounds ReadBounds(const IniFile& file, std::string_view section, int32_t defaultWidth,
                        int32_t defaultHeight, int32_t screenWidth, int32_t screenHeight) {
  WindowBounds bounds;
  bounds.width = file.ReadInteger(section, "Width", defaultWidth);
  bounds.height = file.ReadInteger(section, "Height", defaultHeight);
  bounds.top = file.ReadInteger(section, "Top", screenHeight / 2 - bounds.height / 2);
  bounds.left = file.ReadInteger(section, "Left", screenWidth / 2 - bounds.width / 2);
  return bounds;
}

void WriteBounds(IniFile& file, std::string_view section, const WindowBounds& bounds) {
  file.WriteInteger(section, "Top", bounds.top);
  file.WriteInteger(section, "Left", bounds.left);
  file.WriteInteger(section, "Width", bounds.width);
  file.WriteInteger(section, "Height", bounds.height);
}

// The study toggles of section Options.
constexpr std::pair<const char*, bool StudyOptions::*> kStudyKeys[] = {
    {"Strong's numbers", &StudyOptions::strongsNumbers}, {"Morphology", &StudyOptions::morphology},
    {"Footnotes", &StudyOptions::footnotes},             {"Cross-references", &StudyOptions::crossReferences},
    {"Headings", &StudyOptions::headings},               {"Words of Christ", &StudyOptions::wordsOfChrist}};

// Guards the array access in Bookmark and SetBookmark: cast to size_t, a negative index would
// become a huge one.
void CheckBookmarkIndex(int index) {
  if (index < 0 || index >= Settings::kBookmarkCount) {
    throw VblError::InvalidArgument("no bookmark " + std::to_string(index));
  }
}

}  // namespace

Settings::Settings(std::filesystem::path path) : m_file(std::move(path)) {
  // All reads below see the file in one state; without the batch, a change made by another program
  // between two keys could mix old and new options.
  const IniFile::ReadBatch batch(m_file);
  m_options.smartTiling = m_file.ReadBool(kOptions, "Smart tiling", true);
  m_options.tilingMethod = m_file.ReadInteger(kOptions, "Tiling method", 0);
  m_options.saveWindows = m_file.ReadBool(kOptions, "Save windows", false);
  m_options.newContext = m_file.ReadBool(kOptions, "New context", false);
  m_options.smartSave = m_file.ReadBool(kOptions, "Smart save", true);
  m_options.smartMove = m_file.ReadBool(kOptions, "Smart move", false);
  m_options.showList = m_file.ReadBool(kOptions, "Show list", true);
  m_options.smartSwitch = m_file.ReadBool(kOptions, "Smart switch", true);
  m_options.browseAction = m_file.ReadBool(kOptions, "Browse action", false);
  m_options.shortNames = m_file.ReadBool(kOptions, "Short names", false);
  m_options.smartClosing = m_file.ReadBool(kOptions, "Smart closing", true);
  m_options.language = m_file.ReadString(kOptions, "Language", "English");
  m_options.askBeforeLoad = m_file.ReadBool(kOptions, "Ask before load", false);
  m_options.classicTextFiles = m_file.ReadBool(kOptions, "Classic text files", false);
  m_options.highContrast = m_file.ReadBool(kOptions, "High contrast", false);
  m_options.readingSpeed = m_file.ReadInteger(kOptions, "Reading speed", 1);
  m_options.stopReadingAfter = m_file.ReadInteger(kOptions, "Stop reading after", -1);
  // Each table row pairs a key with a member pointer, so this loop and the one in WriteSettings
  // cover the same toggles. A missing key reads as off.
  for (const auto& [key, member] : kStudyKeys) m_options.study.*member = m_file.ReadBool(kOptions, key, false);
  m_options.study.wordsOfChristColour =
      m_file.ReadInteger(kOptions, "Words of Christ colour", StudyOptions::kDefaultWordsOfChristColour);
  // The baseline WriteSettings compares with to find which study keys changed.
  m_studyAsRead = m_options.study;
}

// Changes how names are compared from here on, which matters for version abbreviations with
// letters beyond ASCII, the keys of Load and Module fonts. The constructor's own keys are plain
// ASCII, so they can be read before this is called.
void Settings::SetCodePage(const CodePage& codePage) {
  m_file.SetLowerTable(codePage.LowerTable());
}

// Must run before WriteSettings, which stores whatever these members hold and would otherwise
// replace the file's fonts and bookmarks with their initial values. Calling it again discards
// unsaved changes to them.
void Settings::ReadSettings() {
  const IniFile::ReadBatch batch(m_file);
  m_bibleFont = ReadFont(m_file, kBibleFont);
  m_resultFont = ReadFont(m_file, kResultFont);
  m_highlightColor = m_file.ReadInteger(kResultFont, "Highlight color", kDefaultHighlightColor);
  m_notesFont = ReadFont(m_file, kNotesFont);
  for (int i = 0; i < kBookmarkCount; ++i) {
    m_bookmarks[size_t(i)] = m_file.ReadInteger(kBookmarks, std::to_string(i), 0);
  }
}

// Each key is a separate write that replaces the file only if its content changes. When one
// throws, the method ends there, and the keys before it are already stored.
void Settings::WriteSettings(const std::function<void()>& saveWindowSetup) {
  const OptionStates& options = m_options;
  for (const auto& [abbreviation, load] : options.loadFlags) {
    // WriteString throws for a name that cannot be a key, so such an abbreviation is passed over;
    // otherwise it would stop all the writes after it.
    if (IniFile::IsValidKeyName(abbreviation)) m_file.WriteBool(kLoad, abbreviation, load);
  }

  m_file.WriteBool(kOptions, "Smart tiling", options.smartTiling);
  m_file.WriteInteger(kOptions, "Tiling method", options.tilingMethod);
  m_file.WriteBool(kOptions, "Save windows", options.saveWindows);
  m_file.WriteBool(kOptions, "New context", options.newContext);
  m_file.WriteBool(kOptions, "Smart save", options.smartSave);
  m_file.WriteBool(kOptions, "Smart move", options.smartMove);
  m_file.WriteBool(kOptions, "Show list", options.showList);
  m_file.WriteBool(kOptions, "Smart switch", options.smartSwitch);
  m_file.WriteBool(kOptions, "Browse action", options.browseAction);
  m_file.WriteBool(kOptions, "Short names", options.shortNames);
  m_file.WriteBool(kOptions, "Smart closing", options.smartClosing);
  m_file.WriteString(kOptions, "Language", options.language);
  m_file.WriteBool(kOptions, "Ask before load", options.askBeforeLoad);
  m_file.WriteBool(kOptions, "Classic text files", options.classicTextFiles);
  m_file.WriteBool(kOptions, "High contrast", options.highContrast);
  m_file.WriteInteger(kOptions, "Reading speed", options.readingSpeed);
  m_file.WriteInteger(kOptions, "Stop reading after", options.stopReadingAfter);
  // The study keys join the file once they change, so a file of a user who
  // never turned them on stays as older programs wrote it.
  const StudyOptions& study = options.study;
  for (const auto& [key, member] : kStudyKeys) {
    // With Footnotes missing from the file, the baseline is false and nothing is written. Turning
    // it on writes 1, and turning it off later writes 0, because the baseline has moved to true by
    // then.
    if (study.*member != m_studyAsRead.*member) m_file.WriteBool(kOptions, key, study.*member);
  }
  if (study.wordsOfChristColour != m_studyAsRead.wordsOfChristColour) {
    m_file.WriteInteger(kOptions, "Words of Christ colour", study.wordsOfChristColour);
  }
  // Moved only after the study writes succeeded: if one throws, the old baseline stays and the
  // next call writes the changed keys again.
  m_studyAsRead = study;

  // A failed window setup save must not cost the user the fonts and the
  // bookmarks: they are written first, then its error is passed on.
  std::exception_ptr windowSetupError;
  // The callback may be empty, and calling an empty std::function would throw.
  if (options.saveWindows && saveWindowSetup) {
    try {
      saveWindowSetup();
    } catch (...) {
      windowSetupError = std::current_exception();
    }
  }

  WriteFont(m_file, kBibleFont, m_bibleFont);
  WriteFont(m_file, kResultFont, m_resultFont);
  m_file.WriteInteger(kResultFont, "Highlight color", m_highlightColor);
  WriteFont(m_file, kNotesFont, m_notesFont);
  for (int i = 0; i < kBookmarkCount; ++i) {
    m_file.WriteInteger(kBookmarks, std::to_string(i), m_bookmarks[size_t(i)]);
  }

  // Reached only when the writes above succeed; if one of them throws, that error is the one the
  // caller gets.
  if (windowSetupError) std::rethrow_exception(windowSetupError);
}

int32_t Settings::Bookmark(int index) const {
  CheckBookmarkIndex(index);
  return m_bookmarks[size_t(index)];
}

// Changes memory only; the file gets the bookmark at the next WriteSettings.
void Settings::SetBookmark(int index, int32_t verse) {
  CheckBookmarkIndex(index);
  m_bookmarks[size_t(index)] = verse;
}

// m_notCompared holds the slots taken out, so a slot it does not mention counts as in the list.
// The binary search relies on it being sorted.
bool Settings::InCompareList(int slot) const {
  return !std::binary_search(m_notCompared.begin(), m_notCompared.end(), slot);
}

void Settings::SetInCompareList(int slot, bool in) {
  // The first element not less than slot is both the match to erase and the place where an insert
  // keeps the order: with {2, 5}, taking out 3 inserts before 5 and gives {2, 3, 5}. A repeated
  // call changes nothing, so no slot is entered twice.
  const auto at = std::lower_bound(m_notCompared.begin(), m_notCompared.end(), slot);
  const bool out = at != m_notCompared.end() && *at == slot;
  if (in && out) m_notCompared.erase(at);
  if (!in && !out) m_notCompared.insert(at, slot);
}

bool Settings::Maximized() const { return m_file.ReadBool(kMain, "Maximized", false); }

WindowBounds Settings::MainBounds(int32_t screenWidth, int32_t screenHeight) const {
  return ReadBounds(m_file, kMain, kMainWidth, kMainHeight, screenWidth, screenHeight);
}

// Tells stored bounds from the defaults MainBounds fills in. Width stands for all four keys, as
// WriteBounds writes them together.
bool Settings::HasMainBounds() const { return !m_file.ReadString(kMain, "Width", "").empty(); }

bool Settings::OpenedWindows() const { return m_file.ReadBool(kMain, "Opened windows", false); }

void Settings::WriteMaximized(bool maximized) { m_file.WriteBool(kMain, "Maximized", maximized); }

void Settings::WriteMainBounds(const WindowBounds& bounds) { WriteBounds(m_file, kMain, bounds); }

void Settings::WriteOpenedWindows(bool opened) {
  m_file.WriteBool(kMain, "Opened windows", opened);
}

std::vector<int> Settings::ParallelColumnRecords() const { return ReadRecordList(m_file, "Parallel columns"); }

void Settings::WriteParallelColumnRecords(const std::vector<int>& records) {
  WriteRecordList(m_file, "Parallel columns", records);
}

std::vector<int> Settings::MinimizedRecords() const { return ReadRecordList(m_file, "Minimized windows"); }

void Settings::WriteMinimizedRecords(const std::vector<int>& records) {
  WriteRecordList(m_file, "Minimized windows", records);
}

bool Settings::BrowserLoad() const { return m_file.ReadBool(kBrowser, "Load", false); }

WindowBounds Settings::BrowserBounds(int32_t screenWidth, int32_t screenHeight) const {
  return ReadBounds(m_file, kBrowser, kBrowserWidth, kBrowserHeight, screenWidth, screenHeight);
}

void Settings::WriteBrowserLoad(bool load) { m_file.WriteBool(kBrowser, "Load", load); }

void Settings::WriteBrowserBounds(const WindowBounds& bounds) {
  WriteBounds(m_file, kBrowser, bounds);
}

// These getters answer from m_options, so a change made to the file during the run does not show
// in them.
bool Settings::SmartTiling() const { return m_options.smartTiling; }
int32_t Settings::TilingMethod() const { return m_options.tilingMethod; }
bool Settings::SaveWindows() const { return m_options.saveWindows; }
bool Settings::AskBeforeLoad() const { return m_options.askBeforeLoad; }
bool Settings::NewContext() const { return m_options.newContext; }
bool Settings::SmartSave() const { return m_options.smartSave; }
bool Settings::SmartMove() const { return m_options.smartMove; }
bool Settings::ShowList() const { return m_options.showList; }
bool Settings::SmartSwitch() const { return m_options.smartSwitch; }
bool Settings::BrowseAction() const { return m_options.browseAction; }
bool Settings::ShortNames() const { return m_options.shortNames; }
bool Settings::SmartClosing() const { return m_options.smartClosing; }
bool Settings::ClassicTextFiles() const { return m_options.classicTextFiles; }
bool Settings::HighContrast() const { return m_options.highContrast; }
int32_t Settings::ReadingSpeed() const { return m_options.readingSpeed; }
int32_t Settings::StopReadingAfter() const { return m_options.stopReadingAfter; }
std::string Settings::Language() const { return m_options.language; }
// Unlike the getters above, this asks the file each time; 1252 stands in when the key is missing
// or not a number.
int32_t Settings::CodePageNumber() const {
  return m_file.ReadInteger(kOptions, "Code page", 1252);
}

// An empty result means that no font is stored, that the stored name is empty, or that the
// abbreviation cannot be a key.
std::string Settings::ModuleFont(std::string_view abbreviation) const {
  if (!IniFile::IsValidKeyName(abbreviation)) return {};
  return m_file.ReadString(kModuleFonts, abbreviation, "");
}

void Settings::WriteModuleFont(std::string_view abbreviation, std::string_view family) {
  // Ignored quietly, where WriteString would throw.
  if (!IniFile::IsValidKeyName(abbreviation)) return;
  m_file.WriteString(kModuleFonts, abbreviation, family);
}

// A version the file does not mention counts as selected. The answer comes from the file, not from
// m_options.loadFlags, so flags changed in memory show here only after WriteSettings.
bool Settings::LoadFlag(std::string_view abbreviation) const {
  // Such a name is never written (WriteSettings), so it is never found.
  if (!IniFile::IsValidKeyName(abbreviation)) return true;
  return m_file.ReadBool(kLoad, abbreviation, true);
}

}  // namespace vbl
