/*
 * Checks how settings travel between an ini file and memory, with a temporary folder for each test
 * so that no test sees another's file. Fonts and bookmarks are looked at after ReadSettings, while
 * the dialog's options are changed through Options() and reach the file with WriteSettings, which
 * can also run a callback that writes the window positions. Round trips use a second Settings on
 * the same path, because the first could answer from its own memory. Missing keys and unreadable
 * values must give defaults and not errors; a failed save or a bad bookmark index must throw.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/base/codepage.h"
#include "core/base/error.h"
#include "core/base/files.h"
#include "support/tempdir.h"

namespace vbl {
namespace {

namespace fs = std::filesystem;

// Ties one yes/no setting to its reader, its place in OptionStates and its default, so a loop can
// test them all alike. A new setting needs only a new row in the table below.
struct BoolKey {
  const char* name;
  bool (Settings::*read)() const;
  // Loops that go through Options() must test this for null first, since applying a null member
  // pointer is undefined.
  bool OptionStates::*state;  // null for keys the Options dialog does not hold
  bool defaultValue;
};

// Where state is set, the name is the exact key in [Options] and is used to read the file. The
// names with a slash only label failures, as those rows are skipped wherever the name serves as a
// key.
const BoolKey kBoolKeys[] = {
    {"Smart tiling", &Settings::SmartTiling, &OptionStates::smartTiling, true},
    {"Save windows", &Settings::SaveWindows, &OptionStates::saveWindows, false},
    {"Ask before load", &Settings::AskBeforeLoad, &OptionStates::askBeforeLoad, false},
    {"New context", &Settings::NewContext, &OptionStates::newContext, false},
    {"Smart save", &Settings::SmartSave, &OptionStates::smartSave, true},
    {"Smart move", &Settings::SmartMove, &OptionStates::smartMove, false},
    {"Show list", &Settings::ShowList, &OptionStates::showList, true},
    {"Smart switch", &Settings::SmartSwitch, &OptionStates::smartSwitch, true},
    {"Browse action", &Settings::BrowseAction, &OptionStates::browseAction, false},
    {"Short names", &Settings::ShortNames, &OptionStates::shortNames, false},
    {"Smart closing", &Settings::SmartClosing, &OptionStates::smartClosing, true},
    {"Classic text files", &Settings::ClassicTextFiles, &OptionStates::classicTextFiles, false},
    {"High contrast", &Settings::HighContrast, &OptionStates::highContrast, false},
    {"Main/Maximized", &Settings::Maximized, nullptr, false},
    {"Main/Opened windows", &Settings::OpenedWindows, nullptr, false},
    {"Browser/Load", &Settings::BrowserLoad, nullptr, false},
};

// Every option of the dialog flipped from its default.
OptionStates FlippedOptions() {
  // Starts from the defaults, so the load flags stay as OptionStates sets them and callers add
  // their own.
  OptionStates options;
  for (const BoolKey& key : kBoolKeys) {
    // Taken from the table's default and not from the current value, so a wrong default in
    // OptionStates cannot turn the flip round.
    if (key.state) options.*key.state = !key.defaultValue;
  }
  // The four values below also differ from the defaults that MissingFileGivesEveryDefault expects
  // (0, English, 1 and -1), so a value that was not saved shows up when it is read back.
  options.tilingMethod = 1;
  options.language = "Deutsch";
  options.readingSpeed = 3;
  options.stopReadingAfter = 2;
  return options;
}

// Pins the values a first run starts with. Other tests lean on them, for instance when they expect
// an untouched font to be saved as Times New Roman 12.
TEST(Settings, MissingFileGivesEveryDefault) {
  test::TempDir dir;
  Settings settings(dir / "verbalum.ini");
  settings.ReadSettings();

  for (const BoolKey& key : kBoolKeys) EXPECT_EQ((settings.*key.read)(), key.defaultValue) << key.name;
  EXPECT_EQ(settings.TilingMethod(), 0);
  EXPECT_EQ(settings.ReadingSpeed(), 1);       // normal
  EXPECT_EQ(settings.StopReadingAfter(), -1);  // never
  EXPECT_EQ(settings.Language(), "English");
  EXPECT_EQ(settings.CodePageNumber(), 1252);
  // A version without a key in [Load] counts as one to load.
  EXPECT_TRUE(settings.LoadFlag("KJV"));
  // 640 x 452 centred on 1024 x 768, the Browser 230 x 325.
  EXPECT_EQ(settings.MainBounds(1024, 768), (WindowBounds{158, 192, 640, 452}));
  // The order is top, left, width, height. Left is (1024 - 230) / 2 = 397; top is (768 - 325) / 2
  // = 221.5 and must come out as 222, so plain integer division would fail here.
  EXPECT_EQ(settings.BrowserBounds(1024, 768), (WindowBounds{222, 397, 230, 325}));

  // A default-built FontSetting must itself carry the default font, as the three fonts are
  // compared with it whole, styles included.
  const FontSetting expectedFont;
  EXPECT_EQ(expectedFont.name, "Times New Roman");
  EXPECT_EQ(expectedFont.size, 12);
  EXPECT_EQ(settings.BibleFont(), expectedFont);
  EXPECT_EQ(settings.ResultFont(), expectedFont);
  EXPECT_EQ(settings.NotesFont(), expectedFont);
  // 255 is 0x0000FF. Red sits in the low byte, the reverse of the RRGGBB order used on the web.
  EXPECT_EQ(settings.HighlightColor(), 255);
  for (int i = 0; i < Settings::kBookmarkCount; ++i) EXPECT_EQ(settings.Bookmark(i), 0);
  // Reading alone must not create the file; only a save does.
  EXPECT_FALSE(fs::exists(dir / "verbalum.ini"));
}

// Compares the whole file byte for byte, so the order of sections and keys, the CRLF line ends and
// the decimal form of numbers are all fixed. A new key that is written by default breaks this
// test.
TEST(Settings, SaveWritesSectionsInOrderAndCreatesTheFile) {
  test::TempDir dir;
  Settings settings(dir / "verbalum.ini");
  settings.ReadSettings();
  settings.SetBookmark(0, 23145);
  settings.SetBookmark(9, 31101);
  // Saved in decimal: 0xFF0000 is 255 * 65536 = 16711680, the number expected in the file below.
  settings.SetHighlightColor(0xFF0000);  // blue
  settings.ResultFont().name = "Arial";
  settings.ResultFont().size = 10;

  OptionStates options = FlippedOptions();
  options.loadFlags = {{"KJV", true}, {"LUT", false}};
  settings.Options() = options;
  // The callback runs because FlippedOptions turns saveWindows on. It writes only the main
  // window's values, so [Main] holds no other keys, and that section must stand between [Options]
  // and the fonts.
  settings.WriteSettings([&] {
    settings.WriteMaximized(false);
    settings.WriteMainBounds({10, 20, 800, 600});
  });

  // The block of a font left at its defaults, shared by the Bible and notes fonts. The result font
  // is spelled out below because it was changed and its section also holds the highlight colour.
  const std::string font0 = "Name=Times New Roman\r\nSize=12\r\nBold=0\r\nItalic=0\r\nBoldItalic=0\r\n";
  EXPECT_EQ(ReadWholeFile(dir / "verbalum.ini"),
            "[Load]\r\nKJV=1\r\nLUT=0\r\n"
            "[Options]\r\nSmart tiling=0\r\nTiling method=1\r\nSave windows=1\r\nNew context=1\r\n"
            "Smart save=0\r\nSmart move=1\r\nShow list=0\r\nSmart switch=0\r\nBrowse action=1\r\n"
            "Short names=1\r\nSmart closing=0\r\nLanguage=Deutsch\r\nAsk before load=1\r\n"
            "Classic text files=1\r\nHigh contrast=1\r\nReading speed=3\r\nStop reading after=2\r\n"
            "[Main]\r\nMaximized=0\r\nTop=10\r\nLeft=20\r\nWidth=800\r\nHeight=600\r\n"
            "[Bible font settings]\r\n" + font0 +
            "[Result font settings]\r\nName=Arial\r\nSize=10\r\nBold=0\r\nItalic=0\r\n"
            "BoldItalic=0\r\nHighlight color=16711680\r\n"
            "[Notes font settings]\r\n" + font0 +
            "[Bookmarks]\r\n0=23145\r\n1=0\r\n2=0\r\n3=0\r\n4=0\r\n5=0\r\n6=0\r\n7=0\r\n8=0\r\n"
            "9=31101\r\n");
}

// Saves values that all differ from the defaults, then reads them with a new object. A key that is
// lost on either way falls back to its default and fails.
TEST(Settings, SavedValuesReadBack) {
  test::TempDir dir;
  OptionStates options = FlippedOptions();
  // An equals sign ends the key in an ini line, so "a=b" could not be found again under its own
  // name. Its false is given up on saving, as the check further down shows.
  options.loadFlags = {{"KJV", false}, {"a=b", false}};
  {
    Settings settings(dir / "verbalum.ini");
    settings.ReadSettings();
    settings.SetBookmark(3, 1234);
    settings.NotesFont().size = 9;
    settings.Options() = options;
    // The three flags written here are the table rows without a state. FlippedOptions cannot turn
    // them, so the loop after the reload depends on these calls.
    settings.WriteSettings([&] {
      settings.WriteMaximized(true);
      settings.WriteOpenedWindows(true);
      settings.WriteBrowserLoad(true);
      settings.WriteBrowserBounds({1, 2, 3, 4});
    });
  }
  Settings settings(dir / "verbalum.ini");
  settings.ReadSettings();
  for (const BoolKey& key : kBoolKeys) {
    EXPECT_EQ((settings.*key.read)(), !key.defaultValue) << key.name;
  }
  EXPECT_EQ(settings.TilingMethod(), 1);
  EXPECT_EQ(settings.ReadingSpeed(), 3);
  EXPECT_EQ(settings.StopReadingAfter(), 2);
  EXPECT_EQ(settings.Language(), "Deutsch");
  // Saved as "KJV" and asked for as "kjv": case does not matter.
  EXPECT_FALSE(settings.LoadFlag("kjv"));
  // A name that cannot be a key is not written and reads as loaded.
  EXPECT_TRUE(settings.LoadFlag("a=b"));
  EXPECT_EQ(settings.BrowserBounds(1024, 768), (WindowBounds{1, 2, 3, 4}));
  EXPECT_EQ(settings.Bookmark(3), 1234);
  EXPECT_EQ(settings.NotesFont().size, 9);
}

// The options are read once, changed in memory for the whole run and reach
// the file only with the save: a change the file gets meanwhile does not
// count, and a change in memory is not written before the save.
TEST(Settings, OptionsLiveInMemoryAndReachTheFileWithTheSave) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini", "[Options]\r\nSmart move=1\r\nSmart save=0\r\n");
  Settings settings(path);
  for (const BoolKey& key : kBoolKeys) {
    if (key.state == nullptr) continue;
    // The two keys in the file were chosen against their defaults, Smart move being false and
    // Smart save true, so reading them proves that the file was used. The names become std::string
    // because == on two char pointers would compare addresses.
    const bool stored = std::string(key.name) == "Smart move" ? true
                        : std::string(key.name) == "Smart save" ? false
                                                                : key.defaultValue;
    EXPECT_EQ((settings.*key.read)(), stored) << key.name;
    // Options() hands out the live state, so the reader must show the change at once, without a
    // save.
    settings.Options().*key.state = !stored;
    EXPECT_EQ((settings.*key.read)(), !stored) << key.name;
  }
  settings.File().WriteBool("Options", "Smart move", false);
  EXPECT_FALSE(settings.SmartMove());  // as set in memory, not as the file now says
  // Memory holds true by now, but the file still has its 0. The fallback is true, so false can
  // only come from the stored key.
  EXPECT_FALSE(settings.File().ReadBool("Options", "Smart save", true));
  settings.WriteSettings();
  for (const BoolKey& key : kBoolKeys) {
    if (key.state == nullptr) continue;
    // The fallback is the opposite of the expected value, so a key that the save left out fails
    // instead of passing by luck.
    EXPECT_EQ(settings.File().ReadBool("Options", key.name, !(settings.*key.read)()), (settings.*key.read)())
        << key.name;
  }
}

// The compare list lasts only as long as its Settings object. Slots start as in, and neither
// taking one out twice nor putting one in twice may upset the others.
TEST(Settings, TheCompareListStartsWholeAndIsNeverWritten) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini", "");
  Settings settings(path);
  for (const int slot : {0, 1, 7}) EXPECT_TRUE(settings.InCompareList(slot)) << slot;
  // Out, out twice, back in, in twice: each slot as it was last set.
  const std::pair<int, bool> changes[] = {{3, false}, {1, false}, {3, false}, {5, false}, {1, true}, {0, true}};
  // Slots 3 and 5 end up out. Slot 1 goes out and comes back, slot 0 is put in while already in,
  // and slots 2 and 4 are never touched, so they must still read as in.
  for (const auto& [slot, in] : changes) settings.SetInCompareList(slot, in);
  for (const auto& [slot, in] : std::vector<std::pair<int, bool>>{{0, true}, {1, true}, {2, true}, {3, false}, {4, true}, {5, false}}) {
    EXPECT_EQ(settings.InCompareList(slot), in) << slot;
  }
  settings.WriteSettings();
  const Settings again(path);
  // Both slots were out when the settings were saved; a new object on the same file has them in
  // again.
  EXPECT_TRUE(again.InCompareList(3));
  EXPECT_TRUE(again.InCompareList(5));
}

// The callback depends on saveWindows in the options that are being saved. It is off by default,
// so the first save must skip the callback and the second, with the flag on, must run it.
TEST(Settings, WindowSetupIsSavedOnlyWhenAskedFor) {
  test::TempDir dir;
  Settings settings(dir / "verbalum.ini");
  bool called = false;
  settings.Options() = OptionStates{};
  settings.WriteSettings([&] { called = true; });
  EXPECT_FALSE(called);
  OptionStates options;
  options.saveWindows = true;
  settings.Options() = options;
  settings.WriteSettings([&] { called = true; });
  EXPECT_TRUE(called);
}

// An exception from the callback must reach the caller with its own type, but only after the
// remaining sections are saved. Otherwise a fault in the window setup would cost the user
// bookmarks and fonts.
TEST(Settings, FailedWindowSetupStillSavesFontsAndBookmarks) {
  test::TempDir dir;
  Settings settings(dir / "verbalum.ini");
  settings.SetBookmark(5, 777);
  OptionStates options;
  options.saveWindows = true;
  settings.Options() = options;
  EXPECT_THROW(settings.WriteSettings([] { throw std::runtime_error("desktop"); }),
               std::runtime_error);
  // The fallback 0 differs from both expected values, so a missing key would fail. The size 12 is
  // the default font's, written although nobody changed it.
  EXPECT_EQ(settings.File().ReadInteger("Bookmarks", "5", 0), 777);
  EXPECT_EQ(settings.File().ReadInteger("Notes font settings", "Size", 0), 12);
}

// The three style keys are not added together: the last one that is on, in the order Bold, Italic,
// BoldItalic, sets the whole style. Bold=1 with Italic=1 therefore gives italic without bold, and
// a BoldItalic=0 after them clears nothing. A number other than 0 counts as on, so Bold=7 is bold,
// while a word such as "no" counts as off.
TEST(Settings, FontStyleKeysReplaceEachOther) {
  struct Case {
    const char* keys;
    bool bold;
    bool italic;
  };
  const Case cases[] = {
      {"", false, false},
      {"Bold=1\r\n", true, false},
      {"Italic=1\r\n", false, true},
      {"BoldItalic=1\r\n", true, true},
      {"Bold=1\r\nItalic=1\r\n", false, true},
      {"Bold=1\r\nItalic=1\r\nBoldItalic=0\r\n", false, true},
      {"Italic=1\r\nBoldItalic=1\r\n", true, true},
      {"Bold=7\r\nItalic=no\r\n", true, false},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.Write("verbalum.ini", std::string("[Bible font settings]\r\n") + c.keys);
    Settings settings(dir / "verbalum.ini");
    settings.ReadSettings();
    EXPECT_EQ(settings.BibleFont().bold, c.bold) << c.keys;
    EXPECT_EQ(settings.BibleFont().italic, c.italic) << c.keys;
  }
}

// Reading settles conflicting style keys, and saving writes the settled form. Bold=1 beside
// Italic=1 comes back as italic alone, and the next save turns Bold into 0.
TEST(Settings, BoldAndItalicReadAsItalicAndSaveAsItalic) {
  test::TempDir dir;
  const fs::path path = dir.Write("verbalum.ini",
                                  "[Result font settings]\r\nName=Arial\r\nSize=0x10\r\n"
                                  "Bold=1\r\nItalic=1\r\nBoldItalic=0\r\n");
  Settings settings(path);
  settings.ReadSettings();
  // The fields are name, size, bold, italic, underline, strikeout. The size 0x10 is read as
  // hexadecimal, 16, and is saved in decimal.
  EXPECT_EQ(settings.ResultFont(), (FontSetting{"Arial", 16, false, true, false, false}));

  settings.Options() = OptionStates{};
  settings.WriteSettings();
  const IniFile& file = settings.File();
  EXPECT_EQ(file.ReadString("Result font settings", "Size", ""), "16");
  EXPECT_EQ(file.ReadString("Result font settings", "Bold", ""), "0");
  EXPECT_EQ(file.ReadString("Result font settings", "Italic", ""), "1");
  EXPECT_EQ(file.ReadString("Result font settings", "BoldItalic", ""), "0");
}

// The file has no keys for underline or strikeout, and a font with either is saved with all three
// style keys at 0. Bold and italic are thus lost too: Courier New 11, bold and underlined, comes
// back plain.
TEST(Settings, UnderlineOrStrikeoutSavesNoStyle) {
  struct Case {
    bool bold, italic, underline, strikeout;
  };
  const Case cases[] = {
      {true, false, true, false},
      {true, true, false, true},
      {false, true, true, true},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    Settings settings(dir / "verbalum.ini");
    settings.BibleFont() = FontSetting{"Courier New", 11, c.bold, c.italic, c.underline, c.strikeout};
    settings.Options() = OptionStates{};
    settings.WriteSettings();
    for (const char* key : {"Bold", "Italic", "BoldItalic"}) {
      // The fallback is empty, so this asks for a written 0 and not just for a missing key.
      EXPECT_EQ(settings.File().ReadString("Bible font settings", key, ""), "0") << key;
    }
    Settings again(dir / "verbalum.ini");
    again.ReadSettings();
    EXPECT_EQ(again.BibleFont(), (FontSetting{"Courier New", 11, false, false, false, false}));
  }
}

// A save changes the file in place: comments, foreign sections and keys it does not write, such as
// Code page, must survive.
TEST(Settings, SaveKeepsOtherContent) {
  test::TempDir dir;
  const std::string mine = "; my notes\r\n[Extra]\r\nWho=me\r\n";
  const fs::path path = dir.Write("verbalum.ini",
                                  mine + "[Options]\r\nCode page=1250\r\nLanguage=Espa\xF1ol\r\n");
  Settings settings(path);
  settings.ReadSettings();
  settings.Options() = OptionStates{};
  settings.WriteSettings();
  const std::string after = ReadWholeFile(path);
  // Compares the leading part byte for byte, so even its place at the top and its line ends must
  // stay.
  EXPECT_EQ(after.substr(0, mine.size()), mine);
  EXPECT_EQ(settings.CodePageNumber(), 1250);
  EXPECT_EQ(settings.Language(), "English");  // written from the options
}

// Section and key names match whatever their case, and numbers may be decimal, negative or
// hexadecimal with 0x. Text where a number belongs counts as a missing key and gives that key's
// default.
TEST(Settings, StoredValuesAndNonNumbers) {
  test::TempDir dir;
  dir.Write("verbalum.ini",
            "[main]\r\nheight=600\r\nwidth=wide\r\n"
            "[OPTIONS]\r\ntiling METHOD=-1\r\nlanguage=Espa\xF1ol\r\n"
            "[Result Font Settings]\r\nhighlight COLOR=0x00FF00\r\n"
            "[bookmarks]\r\n0=0x7A6D\r\n1=-3\r\n2=Genesis\r\n9=31101\r\n");
  Settings settings(dir / "verbalum.ini");
  settings.ReadSettings();
  // Width is no number: 640; Top centres the stored height.
  EXPECT_EQ(settings.MainBounds(1000, 800), (WindowBounds{100, 180, 640, 600}));
  // Kept as stored: a negative tiling method is not forced into a range on reading.
  EXPECT_EQ(settings.TilingMethod(), -1);
  EXPECT_EQ(settings.Language(), "Espa\xF1ol");
  EXPECT_EQ(settings.HighlightColor(), 0x00FF00);
  // 0x7A6D is 31341. "Genesis" is no number and gives 0, like the keys that are absent, while -3
  // is kept.
  const int32_t expected[] = {0x7A6D, -3, 0, 0, 0, 0, 0, 0, 0, 31101};
  for (int i = 0; i < Settings::kBookmarkCount; ++i) EXPECT_EQ(settings.Bookmark(i), expected[i]) << i;
}

// The list is stored under one key as numbers with commas between them. Bad entries are dropped
// one by one and the good ones keep their order.
TEST(Settings, ParallelColumnRecordsReadBackAndSkipWhatIsNoNumber) {
  test::TempDir dir;
  Settings settings(dir / "verbalum.ini");
  EXPECT_TRUE(settings.ParallelColumnRecords().empty());
  settings.WriteParallelColumnRecords({0, 3, 12});
  EXPECT_EQ(Settings(dir / "verbalum.ini").ParallelColumnRecords(), (std::vector<int>{0, 3, 12}));
  dir.Write("verbalum.ini", "[Main]\r\nParallel columns=2,,x,-1,99999999,7\r\n");
  // Of the six entries only 2 and 7 remain: the empty one, the letter, the negative number and
  // 99999999 are skipped. A new Settings is used because the file was replaced behind the first
  // one's back.
  EXPECT_EQ(Settings(dir / "verbalum.ini").ParallelColumnRecords(), (std::vector<int>{2, 7}));
  settings.WriteParallelColumnRecords({});
  EXPECT_TRUE(Settings(dir / "verbalum.ini").ParallelColumnRecords().empty());
}

// Both lists live in [Main] under separate keys, so writing one must not disturb the other. They
// share the rule that unreadable entries are skipped.
TEST(Settings, MinimizedRecordsAreAListOfTheirOwn) {
  test::TempDir dir;
  Settings settings(dir / "verbalum.ini");
  EXPECT_TRUE(settings.MinimizedRecords().empty());
  settings.WriteParallelColumnRecords({1});
  settings.WriteMinimizedRecords({0, 4});
  const Settings reread(dir / "verbalum.ini");
  EXPECT_EQ(reread.MinimizedRecords(), (std::vector<int>{0, 4}));
  EXPECT_EQ(reread.ParallelColumnRecords(), (std::vector<int>{1}));
  dir.Write("verbalum.ini", "[Main]\r\nMinimized windows=3,y,,5\r\n");
  EXPECT_EQ(Settings(dir / "verbalum.ini").MinimizedRecords(), (std::vector<int>{3, 5}));
}

// Abbreviations are compared without regard to case by the rules of the code page, not just for A
// to Z.
TEST(Settings, LoadFlagsMatchAbbreviationsInTheCodePage) {
  test::TempDir dir;
  // "ÉVA" in code page 1252; "NIV" has no key: a version new since the last run.
  dir.Write("verbalum.ini", "[Load]\r\nkjv=0\r\n\xC9VA=0\r\nLUT=1\r\n");
  Settings settings(dir / "verbalum.ini");
  settings.SetCodePage(CodePage(1252));
  EXPECT_FALSE(settings.LoadFlag("KJV"));
  // 0xE9 is the small letter and 0xC9 the capital in code page 1252. Folding ASCII alone would
  // miss the key and wrongly answer true.
  EXPECT_FALSE(settings.LoadFlag("\xE9va"));
  EXPECT_TRUE(settings.LoadFlag("LUT"));
  EXPECT_TRUE(settings.LoadFlag("NIV"));
  EXPECT_TRUE(settings.LoadFlag(""));
}

TEST(Settings, UnwritableFileGivesUnableToWrite) {
  test::TempDir dir;
  // The parent of the ini path is an ordinary file, so nothing can be created below it. The
  // failure does not depend on access rights, which a test run as root would ignore.
  const fs::path path = dir.Write("notadir", "") / "verbalum.ini";
  Settings settings(path);
  // Reading must put up with a path that cannot exist; only the save reports it.
  settings.ReadSettings();
  try {
    settings.Options() = OptionStates{};
    settings.WriteSettings();
    FAIL() << "save succeeded";
  } catch (const VblError& e) {
    EXPECT_EQ(e.Kind(), ErrorKind::kIo);
    // The reason holds the path and the system's own text for the error, here the POSIX wording.
    EXPECT_EQ(e.Reason(), "Unable to write to " + path.string() + ": Not a directory");
  }
}

// Valid indexes run from 0 to 9. Both ends are tried, one by reading and one by writing, and each
// must throw instead of touching memory outside the ten.
TEST(Settings, BookmarkIndexOutsideTheTenIsRefused) {
  test::TempDir dir;
  Settings settings(dir / "verbalum.ini");
  EXPECT_THROW(settings.Bookmark(10), VblError);
  EXPECT_THROW(settings.SetBookmark(-1, 5), VblError);
}

}  // namespace
}  // namespace vbl

namespace vbl {
namespace {

// Study options are left out of the file while they are at their defaults. Once one has been saved
// they stay in it, so an option switched off later is written as 0 and not dropped.
TEST(Settings, StudyTogglesReadBackAndJoinTheFileOnlyOnceChanged) {
  test::TempDir dir;
  {
    Settings settings(dir / "verbalum.ini");
    settings.ReadSettings();
    EXPECT_EQ(settings.Options().study, StudyOptions());
    settings.WriteSettings();
  }
  // A user who never turned one on keeps a file without them.
  EXPECT_EQ(ReadWholeFile(dir / "verbalum.ini").find("Strong's"), std::string::npos);
  // Only some fields are changed; comparing the whole struct after reloading also shows that the
  // others kept their defaults.
  StudyOptions changed;
  changed.strongsNumbers = changed.headings = changed.wordsOfChrist = true;
  changed.wordsOfChristColour = 0x00FF00;
  {
    Settings settings(dir / "verbalum.ini");
    settings.Options().study = changed;
    settings.WriteSettings();
  }
  {
    Settings settings(dir / "verbalum.ini");
    EXPECT_EQ(settings.Options().study, changed);
    // Turned off again, it is written as off.
    settings.Options().study.headings = false;
    settings.WriteSettings();
  }
  Settings settings(dir / "verbalum.ini");
  changed.headings = false;
  EXPECT_EQ(settings.Options().study, changed);
  // The file must say 0 outright. A missing key would also read as off, so the comparison above
  // could not tell the two apart.
  EXPECT_NE(ReadWholeFile(dir / "verbalum.ini").find("Headings=0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vbl
