/*
 * Reads a SWORD library through libsword: lists its modules, with the reason when one cannot be
 * imported, and reads the whole content of one module. InfoOf describes a module and, when nothing
 * else stands against it, has CheckFiles compare its files with each other. Read goes through the
 * same check, so a module with a known problem is refused before its entries are read. The Health
 * from that check then decides which driver reads the module and lets ReadVerses tell a lost text
 * from an empty slot. Errors that libsword logs during the read are gathered by one ErrorCounter
 * for the process.
 */
#include "sword/swordlibrary.h"

#include <swbuf.h>
#include <swmgr.h>
#include <swmodule.h>
#include <swld.h>
#include <swlog.h>
#include <versekey.h>
#include <versificationmgr.h>
#include <zcom.h>
#include <zipcomprs.h>
#include <lzsscomprs.h>
#include <bz2comprs.h>
#include <xzcomprs.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>

#include "core/base/error.h"
#include "core/base/shortquote.h"

namespace vbl {
namespace {

// Entries between two progress calls, which are also the points where a read can be stopped: a
// module of 1234 entries reports at 500 and 1000.
constexpr long kProgressEvery = 500;

// A missing entry and an empty one both come back as empty text. Where the difference counts, as
// for CipherKey, the code asks getConfigEntry directly.
std::string Entry(const sword::SWModule& module, const char* key) {
  const char* value = module.getConfigEntry(key);
  return value ? value : "";
}

std::string Lower(std::string text) {
  // tolower is defined only for unsigned char values and EOF, while a plain char can be negative
  // for bytes above 127.
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

SwordModuleKind KindOf(const std::string& type) {
  if (type == sword::SWMgr::MODTYPE_BIBLES) return SwordModuleKind::kBible;
  if (type == sword::SWMgr::MODTYPE_COMMENTARIES) return SwordModuleKind::kCommentary;
  if (type == sword::SWMgr::MODTYPE_LEXDICTS) return SwordModuleKind::kDictionary;
  return SwordModuleKind::kOther;
}

// How a verse-keyed driver keeps a testament: its index of fixed records,
// one per slot, whose last field is the entry's size, and the files beside it.
struct DriverFiles {
  int recordSize = 0;  // 0: a driver not checked here
  int sizeWidth = 0;   // bytes of the size field that ends a record
  std::string indexExtension;
  std::vector<std::string> dataExtensions;  // "" is the testament's bare name
};

// The letter that the compressed drivers put before their extensions for
// the module's BlockType (SWORD's default is CHAPTER).
char BlockLetter(const std::string& blockType) {
  const std::string type = Lower(blockType);
  if (type == "verse") return 'v';
  if (type == "book") return 'b';
  return 'c';
}

// Names are compared in lower case. For testament 1, zText with BlockType BOOK gives 10-byte
// records in ot.bzv, the last 2 bytes being the size, with ot.bzs and ot.bzz beside it; RawText
// gives 6-byte records in ot.vss, with the text in ot.
DriverFiles FilesOf(const std::string& driver, const std::string& blockType) {
  const std::string d = Lower(driver);
  if (d == "rawtext" || d == "rawcom") return {6, 2, ".vss", {""}};
  if (d == "rawtext4" || d == "rawcom4") return {8, 4, ".vss", {""}};
  const std::string z = std::string(".") + BlockLetter(blockType) + "z";
  // The order of the two data extensions matters: CheckFiles takes the first as the block index
  // and the second as the blocks it points into.
  if (d == "ztext" || d == "zcom") return {10, 2, z + "v", {z + "s", z + "z"}};
  if (d == "ztext4" || d == "zcom4") return {12, 4, z + "v", {z + "s", z + "z"}};
  return {};
}

// Slots of testament 1 and 2 of `versification`, introductions included.
std::pair<long, long> TestamentSlots(const std::string& versification) {
  // Puts a key on the last verse of the last book and adds one to its index, which starts at 0.
  // Introductions are switched on because they take up slots too, and normalizing is off so that
  // the key stays where it is put.
  sword::VerseKey key;
  key.setVersificationSystem(versification.c_str());
  key.setIntros(true);
  key.setAutoNormalize(false);
  std::pair<long, long> slots{0, 0};
  for (int testament = 1; testament <= 2; ++testament) {
    key.setTestament(char(testament));
    // A testament without books keeps its count of 0.
    if (key.getBookMax() == 0) continue;
    // Set from the book down, since the last chapter depends on the book and the last verse on the
    // chapter.
    key.setBook(char(key.getBookMax()));
    key.setChapter(key.getChapterMax());
    key.setVerse(key.getVerseMax());
    (testament == 1 ? slots.first : slots.second) = key.getTestamentIndex() + 1;
  }
  return slots;
}

// What CheckFiles found out. InfoOf turns problem into the reason for refusing, Read looks at
// readAsZCom, and ReadVerses asks IndexedSize about slots that gave no text.
struct Health {
  std::string problem;  // empty when the module can be read
  bool readAsZCom = false;  // the zCom4 index that is zCom's
  // The index of each testament as read (empty: none), to tell an entry the
  // index gives text from one that has none.
  std::string index[2];
  int recordSize = 0;
  int sizeWidth = 0;

  // The size the index gives the entry of `slot` in `testament` (1 or 2),
  // or 0 when it gives none.
  unsigned long IndexedSize(int testament, long slot) const {
    const std::string& bytes = index[testament - 1];
    // Covers an unchecked driver, a testament without an index and a slot past the end, so that
    // the loop below stays inside bytes.
    if (recordSize == 0 || slot < 0 || size_t(slot + 1) * size_t(recordSize) > bytes.size()) return 0;
    unsigned long size = 0;
    const size_t end = size_t(slot + 1) * size_t(recordSize);
    // The size is stored low byte first, so the loop starts at the record's last byte: with a
    // width of 2, the bytes 2C 01 give 0x01 and then 0x012C = 300.
    for (int i = 1; i <= sizeWidth; ++i) size = (size << 8) | static_cast<unsigned char>(bytes[end - size_t(i)]);
    return size;
  }
};

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadIndex(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether every record of the index `index` (records of `recordSize` bytes
// whose fields at `offsetAt` and `sizeAt` are 32-bit offset and size) points
// inside `target`: libsword follows them unchecked, and a damaged index
// makes it read past its buffers or allocate gigabytes.
std::string CheckRecords(const std::filesystem::path& index, size_t recordSize, size_t offsetAt, size_t sizeAt,
                         const std::filesystem::path& target) {
  std::error_code ec;
  const auto targetSize = std::filesystem::file_size(target, ec);
  if (ec) return "damaged: " + target.filename().string() + " cannot be read";
  const std::string bytes = ReadIndex(index);
  // Has to come before the loop: with whole records only, field does not read past the end of
  // bytes.
  if (bytes.size() % recordSize != 0) {
    return "damaged: its index " + index.filename().string() + " is not whole records of " +
           std::to_string(recordSize) + " bytes";
  }
  // Reads four bytes, low byte first. The 64-bit result keeps the sum of offset and size from
  // wrapping around to a small number that would pass the check.
  const auto field = [&](size_t at) {
    uint64_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + size_t(i)]);
    return value;
  };
  for (size_t at = 0; at < bytes.size(); at += recordSize) {
    // A record may end exactly where the target ends: offset 90 with size 10 fits a file of 100
    // bytes, size 11 does not.
    if (field(at + offsetAt) + field(at + sizeAt) > targetSize) {
      return "damaged: its index " + index.filename().string() + " points past the end of " +
             target.filename().string() + " (record " + std::to_string(at / recordSize) + ")";
    }
  }
  return {};
}

Health CheckFiles(const sword::SWModule& module, SwordModuleKind kind, const std::string& versification) {
  // Returns at the first problem. Files are looked for before their records are followed, and the
  // index of a testament is kept in health only after the checks of that testament have passed.
  Health health;
  const std::filesystem::path data = Entry(module, "AbsoluteDataPath");
  const std::string driver = Entry(module, "ModDrv");
  std::error_code ec;
  if (data.empty()) {
    health.problem = "damaged: its .conf gives no DataPath";
    return health;
  }
  if (kind == SwordModuleKind::kDictionary) {
    // DataPath names the files without their extensions (raw and compressed
    // dictionaries alike have an .idx and a .dat); SWORD's absolute path is
    // its folder.
    const std::string stem = std::filesystem::path(Entry(module, "DataPath")).filename().string();
    std::vector<std::string> extensions{".idx", ".dat"};
    if (Lower(driver) == "zld") extensions.push_back(".zdx");
    if (Lower(driver) == "zld") extensions.push_back(".zdt");
    for (const std::string& extension : extensions) {
      const std::filesystem::path file = data / (stem + extension);
      if (!std::filesystem::exists(file, ec)) {
        health.problem = "damaged: its file " + ShortQuote(file.filename().string()) + " is missing";
        return health;
      }
    }
    // Both kinds: .idx records (offset, size) into .dat; zLD: .zdx records
    // (offset, size) into .zdt.
    health.problem = CheckRecords(data / (stem + ".idx"), 8, 0, 4, data / (stem + ".dat"));
    if (health.problem.empty() && Lower(driver) == "zld") {
      health.problem = CheckRecords(data / (stem + ".zdx"), 8, 0, 4, data / (stem + ".zdt"));
    }
    return health;
  }
  const DriverFiles files = FilesOf(driver, Entry(module, "BlockType"));
  // A driver without a known layout is not judged: problem stays empty, so the module counts as
  // readable, and IndexedSize answers 0 for its slots.
  if (files.recordSize == 0) return health;
  if (!std::filesystem::is_directory(data, ec)) {
    health.problem = "damaged: its data folder " + ShortQuote(data.string(), 80) + " is missing";
    return health;
  }
  const auto [otSlots, ntSlots] = TestamentSlots(versification);
  health.recordSize = files.recordSize;
  health.sizeWidth = files.sizeWidth;
  int found = 0;
  for (int testament = 1; testament <= 2; ++testament) {
    const std::string stem = testament == 1 ? "ot" : "nt";
    const long slots = testament == 1 ? otSlots : ntSlots;
    const std::filesystem::path index = data / (stem + files.indexExtension);
    // A module may hold only one testament; having neither is caught after the loop.
    if (!std::filesystem::exists(index, ec)) continue;
    ++found;
    const auto size = std::filesystem::file_size(index, ec);
    if (ec) {
      health.problem = "damaged: its index " + index.filename().string() + " cannot be read";
      return health;
    }
    // A slot is found by its position alone, so the index must have exactly one record per slot:
    // 100 slots of RawText need 600 bytes.
    if (long(size) != slots * files.recordSize) {
      if (Lower(driver) == "zcom4" && long(size) == slots * 10) {
        // zCom4 has records of 12 bytes and zCom of 10, so for 100 slots 1000 bytes instead of
        // 1200 mean the shorter kind. The sizes in health change as well, because IndexedSize cuts
        // the index into records by them.
        health.readAsZCom = true;
        health.recordSize = 10;
        health.sizeWidth = 2;
      } else {
        health.problem = "damaged: its index " + index.filename().string() + " has " + std::to_string(size) +
                         " bytes where the " + ShortQuote(versification) + " versification needs " +
                         std::to_string(slots * files.recordSize);
        return health;
      }
    }
    // An index without the files it points into would give empty verses.
    for (const std::string& extension : files.dataExtensions) {
      const std::filesystem::path file = data / (stem + extension);
      if (!std::filesystem::exists(file, ec)) {
        health.problem = "damaged: its index " + index.filename().string() + " is there but " +
                         file.filename().string() + " is missing";
        return health;
      }
    }
    // The compressed drivers' block index: records (offset, size, size
    // uncompressed) into the blocks.
    if (files.dataExtensions.size() == 2) {
      health.problem = CheckRecords(data / (stem + files.dataExtensions[0]), 12, 0, 4,
                                    data / (stem + files.dataExtensions[1]));
      if (!health.problem.empty()) return health;
    }
    health.index[testament - 1] = ReadIndex(index);
  }
  if (found == 0) {
    health.problem = "damaged: its data folder has no " + files.indexExtension.substr(1) + " index (ot" +
                     files.indexExtension + " or nt" + files.indexExtension + ")";
  }
  return health;
}

// Counts the errors the SWORD library reports while a module is read,
// keeping the first; libsword reports a failed decompression or a short
// read this way and goes on with an empty entry.
class ErrorCounter final : public sword::SWLog {
 public:
  // Made on the first call and shared by all libraries in the process, which is why Read resets it
  // before reading a module.
  static ErrorCounter& Installed() {
    // Owned by libsword once set (it deletes the log it replaces), so never
    // freed here.
    static ErrorCounter* const counter = [] {
      auto* created = new ErrorCounter;
      created->setLogLevel(sword::SWLog::LOG_ERROR);
      sword::SWLog::setSystemLog(created);
      return created;
    }();
    return *counter;
  }
  void Reset() {
    m_count = 0;
    m_first.clear();
  }
  long Count() const { return m_count; }
  const std::string& First() const { return m_first; }
  void logMessage(const char* message, int level) const override {
    // A higher level is a less serious message in SWORD, so warnings and notices are not counted.
    if (level > sword::SWLog::LOG_ERROR) return;
    // Tests the count from before the increment, so the first message since Reset is the one kept.
    if (m_count++ == 0) m_first = ShortQuote(message ? message : "", 80);
  }

 private:
  // Both are mutable because logMessage is const in the libsword class it overrides.
  mutable long m_count = 0;
  mutable std::string m_first;
};

// `info` with what a damaged .conf can make megabytes long cut short; a
// versification SWORD knows is short already.
SwordModuleInfo Shortened(SwordModuleInfo info) {
  for (std::string* field : {&info.name, &info.abbreviation, &info.category, &info.language, &info.encoding,
                             &info.sourceType, &info.versification}) {
    *field = ShortQuote(*field);
  }
  info.description = ShortQuote(info.description, 200);
  return info;
}

// Collects the fields first, then takes the first reason that speaks against importing. CheckFiles
// comes last because it reads files and needs a versification known to SWORD to count the slots.
// When an earlier reason applies, healthOut receives a default Health.
SwordModuleInfo InfoOf(const sword::SWModule& module, Health* healthOut = nullptr) {
  SwordModuleInfo info;
  info.name = module.getName();
  info.description = module.getDescription() ? module.getDescription() : "";
  info.abbreviation = Entry(module, "Abbreviation");
  info.category = module.getType() ? module.getType() : "";
  info.kind = KindOf(info.category);
  info.language = module.getLanguage() ? module.getLanguage() : "";
  info.encoding = Entry(module, "Encoding");
  if (info.encoding.empty()) info.encoding = "Latin-1";
  info.sourceType = Entry(module, "SourceType");
  if (info.kind == SwordModuleKind::kBible || info.kind == SwordModuleKind::kCommentary) {
    info.versification = Entry(module, "Versification");
    // This and Latin-1 above are what SWORD assumes when a .conf leaves the entry out.
    if (info.versification.empty()) info.versification = "KJV";
  }
  const std::string encoding = Lower(info.encoding);
  const char* cipher = module.getConfigEntry("CipherKey");
  Health health;
  // No CipherKey at all means the module is not locked, an empty one that its key has still to be
  // filled in. A key that is set passes here; whether it is right shows only in reading.
  if (cipher && !*cipher) {
    info.notImportable = "locked: its CipherKey is not set";
  } else if (info.kind == SwordModuleKind::kOther) {
    info.notImportable = "a " + ShortQuote(info.category) + " module: no kind of module here holds it";
  } else if (encoding != "utf-8" && encoding != "utf8" && encoding != "latin-1") {
    info.notImportable = "its encoding " + ShortQuote(info.encoding) + " cannot be read";
  } else if (info.kind != SwordModuleKind::kDictionary &&
             !sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
                 info.versification.c_str())) {
    info.notImportable = "its versification " + ShortQuote(info.versification) + " is unknown to SWORD";
  } else {
    health = CheckFiles(module, info.kind, info.versification);
    info.notImportable = health.problem;
  }
  if (healthOut) *healthOut = health;
  // Shortened last, so that the checks above work on the full values.
  return Shortened(std::move(info));
}

// A module of the .conf files that SWORD made nothing of: a driver or a
// compression it does not have.
SwordModuleInfo UnreadInfoOf(const std::string& name, const sword::ConfigEntMap& section) {
  const auto value = [&](const char* key) {
    const auto it = section.find(key);
    return it == section.end() ? std::string() : std::string(it->second.c_str());
  };
  SwordModuleInfo info;
  info.name = name;
  info.description = value("Description");
  info.abbreviation = value("Abbreviation");
  info.language = value("Lang");
  info.encoding = value("Encoding").empty() ? "Latin-1" : value("Encoding");
  info.sourceType = value("SourceType");
  const std::string driver = value("ModDrv");
  const std::string compression = value("CompressType");
  const std::string d = Lower(driver);
  const bool compressed = d == "ztext" || d == "ztext4" || d == "zcom" || d == "zcom4" || d == "zld";
  // CompressType is blamed only when the driver is one of the compressed kinds listed above;
  // otherwise the driver itself is named as the reason.
  if (compressed && !compression.empty()) {
    info.notImportable = "SWORD cannot read it: its CompressType " + ShortQuote(compression) + " (ModDrv " +
                         ShortQuote(driver) + ") is not one SWORD has";
  } else {
    info.notImportable = "SWORD cannot read it: its ModDrv " + ShortQuote(driver) + " is not a driver SWORD has";
  }
  return Shortened(std::move(info));
}

// Falls back to zip for a missing or unknown CompressType. Read hands the new object straight to
// the zCom constructor.
sword::SWCompress* CompressorOf(const sword::SWModule& module) {
  const std::string type = Lower(Entry(module, "CompressType"));
  if (type == "lzss") return new sword::LZSSCompress();
  if (type == "bzip2") return new sword::Bzip2Compress();
  if (type == "xz") return new sword::XzCompress();
  return new sword::ZipCompress();
}

// Has to agree with BlockLetter, which picks the file names from the same entry: book, verse, and
// chapter for anything else.
int BlockTypeOf(const sword::SWModule& module) {
  const std::string type = Lower(Entry(module, "BlockType"));
  if (type == "book") return BOOKBLOCKS;
  if (type == "verse") return VERSEBLOCKS;
  return CHAPTERBLOCKS;
}

// Visits the slots book by book, introductions included: chapter 0 is the book's and verse 0 the
// chapter's. Text goes to content.verses and the shape of each book to content.books. When
// progress says stop, content is left half filled and stopped tells Read to drop it.
void ReadVerses(sword::SWModule& module, const SwordModuleInfo& info, const Health& health,
                SwordModuleContent& content, const ReadProgress& progress, bool& stopped) {
  // Not null here, as InfoOf has already refused a versification that SWORD does not know.
  const sword::VersificationMgr::System* system =
      sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(info.versification.c_str());
  sword::VerseKey key;
  key.setVersificationSystem(info.versification.c_str());
  key.setIntros(true);
  key.setAutoNormalize(false);
  sword::VerseKey previous(key);
  const auto [otSlots, ntSlots] = TestamentSlots(info.versification);
  const long total = otSlots + ntSlots;
  long done = 0;
  std::string previousRaw;
  // Runs on through both testaments, because getBook counts the books of the whole system from 0,
  // while the key's book starts again at 1 in each testament.
  int bookIndex = 0;
  for (int testament = 1; testament <= 2; ++testament) {
    key.setTestament(char(testament));
    const int books = key.getBookMax();
    for (int book = 1; book <= books; ++book, ++bookIndex) {
      const sword::VersificationMgr::Book* shape = system->getBook(bookIndex);
      SwordBook entry;
      entry.osisName = shape->getOSISName();
      for (int chapter = 1; chapter <= shape->getChapterMax(); ++chapter) {
        entry.verseCounts.push_back(shape->getVerseMax(chapter));
      }
      for (int chapter = 0; chapter <= shape->getChapterMax(); ++chapter) {
        const int verses = chapter == 0 ? 0 : shape->getVerseMax(chapter);
        for (int verse = 0; verse <= verses; ++verse) {
          key.setTestament(char(testament));
          key.setBook(char(book));
          key.setChapter(chapter);
          key.setVerse(verse);
          module.setKey(key);
          std::string raw = module.getRawEntry();
          // Clears the error of this entry so that it does not carry over to the next.
          module.popError();
          // An empty text is counted only when the index gives the slot a size; a slot of size 0
          // simply has no text.
          if (raw.empty() && health.IndexedSize(testament, key.getTestamentIndex()) > 0) ++content.emptyVerses;
          // Equal text alone is not a link, since two verses can read the same; isLinked settles
          // it. verse > 1 keeps verse 1 from being compared with the introduction before it.
          const bool linked = !raw.empty() && raw == previousRaw && verse > 1 &&
                              module.isLinked(&previous, &key);
          // Text of blanks only is left out of the verses, but still becomes previousRaw.
          if (raw.find_first_not_of(" \t\r\n") != std::string::npos) {
            content.verses.push_back({bookIndex, chapter, verse, raw, linked});
          }
          previousRaw = std::move(raw);
          previous = key;
          // Counts the slots visited, with or without text, because total is a number of slots
          // too.
          if (++done % kProgressEvery == 0 && progress && !progress(done, total)) {
            stopped = true;
            return;
          }
        }
      }
      content.books.push_back(std::move(entry));
    }
  }
}

void ReadTopics(sword::SWModule& module, SwordModuleContent& content, const ReadProgress& progress,
                bool& stopped) {
  // For a module that is not an SWLD the number of entries is unknown, and progress gets a total
  // of 0.
  const auto* dictionary = dynamic_cast<const sword::SWLD*>(&module);
  const long total = dictionary ? dictionary->getEntryCount() : 0;
  long done = 0;
  module.setPosition(sword::TOP);
  // Drops an error left from before, so that the popError in the loop speaks of increment alone.
  module.popError();
  while (true) {
    content.topics.push_back({module.getKeyText(), module.getRawEntry()});
    module.increment();
    // Stepping past the last entry sets an error, and that is how the loop finds its end.
    if (module.popError()) break;
    if (++done % kProgressEvery == 0 && progress && !progress(done, total)) {
      stopped = true;
      return;
    }
  }
}

}  // namespace

SwordLibrary::SwordLibrary(const std::optional<std::filesystem::path>& path) {
  if (path) {
    // Only that folder: not the user's ~/.sword as well.
    const std::string folder = path->string() + "/";
    m_manager = std::make_unique<sword::SWMgr>(folder.c_str(), true, nullptr, false, false);
  } else {
    m_manager = std::make_unique<sword::SWMgr>();
  }
}

// Defined here, where swmgr.h has made sword::SWMgr a complete type, as deleting the manager
// requires.
SwordLibrary::~SwordLibrary() = default;

std::vector<SwordModuleInfo> SwordLibrary::Modules() const {
  std::vector<SwordModuleInfo> modules;
  for (const auto& [name, module] : m_manager->getModules()) modules.push_back(InfoOf(*module));
  // A folder without .conf files has no configuration at all.
  if (!m_manager->config) return modules;
  for (const auto& [name, section] : m_manager->config->getSections()) {
    // A section without ModDrv describes no module, and one that SWORD loaded is in the list
    // already. What remains are modules that SWORD could not load.
    if (section.find("ModDrv") == section.end() || m_manager->getModules().count(name)) continue;
    modules.push_back(UnreadInfoOf(name.c_str(), section));
  }
  std::sort(modules.begin(), modules.end(), [](const SwordModuleInfo& a, const SwordModuleInfo& b) {
    return Lower(a.name) < Lower(b.name);
  });
  return modules;
}

// Finds the module, refuses it if InfoOf has a reason, swaps the driver if the index calls for it,
// and then reads with a fresh error count. Gives nullopt only when progress stopped the read;
// refusals are thrown.
std::optional<SwordModuleContent> SwordLibrary::Read(const std::string& name,
                                                     const ReadProgress& progress) const {
  sword::SWModule* module = nullptr;
  for (const auto& [key, candidate] : m_manager->getModules()) {
    // Case is ignored. The loop runs to its end, so of two names that differ only in case the
    // later one is taken.
    if (Lower(key.c_str()) == Lower(name)) module = candidate;
  }
  if (!module && m_manager->config) {
    for (const auto& [key, section] : m_manager->config->getSections()) {
      // A module that SWORD could not load is still in the configuration, so the caller gets the
      // reason instead of a plain "no such module".
      if (Lower(key.c_str()) != Lower(name) || section.find("ModDrv") == section.end()) continue;
      const SwordModuleInfo unread = UnreadInfoOf(key.c_str(), section);
      throw VblError::InvalidArgument(unread.name + ": " + unread.notImportable);
    }
  }
  if (!module) throw VblError::NotFound(ShortQuote(name), "no such module in the SWORD library");
  Health health;
  SwordModuleContent content;
  content.info = InfoOf(*module, &health);
  if (!content.info.notImportable.empty()) {
    throw VblError::InvalidArgument(content.info.name + ": " + content.info.notImportable);
  }
  // The mended reading of a zCom index that the .conf calls zCom4.
  std::unique_ptr<sword::SWModule> mended;
  if (health.readAsZCom) {
    // mended owns the new driver and must outlive the uses of module below, which points to it
    // from here on.
    mended = std::make_unique<sword::zCom>(
        Entry(*module, "AbsoluteDataPath").c_str(), module->getName(), module->getDescription(),
        BlockTypeOf(*module), CompressorOf(*module), nullptr, sword::ENC_UNKNOWN, sword::DIRECTION_LTR,
        sword::FMT_UNKNOWN, nullptr, content.info.versification.c_str());
    module = mended.get();
  }
  bool stopped = false;
  ErrorCounter& errors = ErrorCounter::Installed();
  // The counter may still hold errors from an earlier read or from opening the library.
  errors.Reset();
  if (content.info.kind == SwordModuleKind::kDictionary) {
    ReadTopics(*module, content, progress, stopped);
  } else {
    ReadVerses(*module, content.info, health, content, progress, stopped);
  }
  content.readerErrors = errors.Count();
  content.firstReaderError = errors.First();
  const char* cipher = module->getConfigEntry("CipherKey");
  const std::string compression = Entry(*module, "CompressType");
  // The key is named before the compression, since data deciphered with a wrong key would not
  // unpack either.
  if (cipher && *cipher) {
    content.damageHint = "is its CipherKey right?";
  } else if (!compression.empty()) {
    content.damageHint = "is its CompressType " + ShortQuote(compression) + " right?";
  }
  if (stopped) return std::nullopt;
  // The last report may lie up to 499 entries back, and a short module has had none, so 1 of 1
  // marks the end. The answer is ignored because there is nothing left to stop.
  if (progress) progress(1, 1);
  return content;
}

}  // namespace vbl
