#include "sword/swordlibrary.h"

#include <swbuf.h>
#include <swmgr.h>
#include <swmodule.h>
#include <swld.h>
#include <versekey.h>
#include <versificationmgr.h>
#include <zcom.h>
#include <zipcomprs.h>
#include <lzsscomprs.h>
#include <bz2comprs.h>
#include <xzcomprs.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "core/base/error.h"

namespace vbl {
namespace {

constexpr long kProgressEvery = 500;

std::string Entry(const sword::SWModule& module, const char* key) {
  const char* value = module.getConfigEntry(key);
  return value ? value : "";
}

std::string Lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

SwordModuleKind KindOf(const std::string& type) {
  if (type == sword::SWMgr::MODTYPE_BIBLES) return SwordModuleKind::kBible;
  if (type == sword::SWMgr::MODTYPE_COMMENTARIES) return SwordModuleKind::kCommentary;
  if (type == sword::SWMgr::MODTYPE_LEXDICTS) return SwordModuleKind::kDictionary;
  return SwordModuleKind::kOther;
}

// The bytes per slot of a verse-keyed driver's index, or 0 for a driver not
// checked here.
int IndexRecordSize(const std::string& driver) {
  const std::string d = Lower(driver);
  if (d == "rawtext" || d == "rawcom") return 6;
  if (d == "rawtext4" || d == "rawcom4") return 8;
  if (d == "ztext" || d == "zcom") return 10;
  if (d == "ztext4" || d == "zcom4") return 12;
  return 0;
}

std::string IndexExtension(const std::string& driver) {
  return Lower(driver).rfind("raw", 0) == 0 ? ".vss" : ".bzv";
}

// Slots of testament 1 and 2 of `versification`, introductions included.
std::pair<long, long> TestamentSlots(const std::string& versification) {
  sword::VerseKey key;
  key.setVersificationSystem(versification.c_str());
  key.setIntros(true);
  key.setAutoNormalize(false);
  std::pair<long, long> slots{0, 0};
  for (int testament = 1; testament <= 2; ++testament) {
    key.setTestament(char(testament));
    if (key.getBookMax() == 0) continue;
    key.setBook(char(key.getBookMax()));
    key.setChapter(key.getChapterMax());
    key.setVerse(key.getVerseMax());
    (testament == 1 ? slots.first : slots.second) = key.getTestamentIndex() + 1;
  }
  return slots;
}

struct Health {
  std::string problem;  // empty when the module can be read
  bool readAsZCom = false;  // the zCom4 index that is zCom's
};

Health CheckFiles(const sword::SWModule& module, SwordModuleKind kind, const std::string& versification) {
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
    // dictionaries alike have an .idx); SWORD's absolute path is its folder.
    const std::string stem = std::filesystem::path(Entry(module, "DataPath")).filename().string();
    const std::filesystem::path index = data / (stem + ".idx");
    if (!std::filesystem::exists(index, ec)) {
      health.problem = "damaged: its index " + index.string() + " is missing";
    }
    return health;
  }
  const int record = IndexRecordSize(driver);
  if (record == 0) return health;
  if (!std::filesystem::is_directory(data, ec)) {
    health.problem = "damaged: its data folder " + data.string() + " is missing";
    return health;
  }
  const auto [otSlots, ntSlots] = TestamentSlots(versification);
  int found = 0;
  for (const auto& [testament, slots] : {std::pair("ot", otSlots), std::pair("nt", ntSlots)}) {
    const std::filesystem::path index = data / (std::string(testament) + IndexExtension(driver));
    if (!std::filesystem::exists(index, ec)) continue;
    ++found;
    const auto size = std::filesystem::file_size(index, ec);
    if (ec) {
      health.problem = "damaged: its index " + index.string() + " cannot be read";
      return health;
    }
    if (long(size) == slots * record) continue;
    if (Lower(driver) == "zcom4" && long(size) == slots * IndexRecordSize("zcom")) {
      health.readAsZCom = true;
      continue;
    }
    health.problem = "damaged: its index " + index.string() + " has " + std::to_string(size) +
                     " bytes where the " + versification + " versification needs " +
                     std::to_string(slots * record);
    return health;
  }
  if (found == 0) health.problem = "damaged: its data folder " + data.string() + " has no index";
  return health;
}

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
    if (info.versification.empty()) info.versification = "KJV";
  }
  const std::string encoding = Lower(info.encoding);
  const char* cipher = module.getConfigEntry("CipherKey");
  Health health;
  if (cipher && !*cipher) {
    info.notImportable = "locked: its CipherKey is not set";
  } else if (info.kind == SwordModuleKind::kOther) {
    info.notImportable = "a " + info.category + " module: no kind of module here holds it";
  } else if (encoding != "utf-8" && encoding != "utf8" && encoding != "latin-1") {
    info.notImportable = "its encoding " + info.encoding + " cannot be read";
  } else if (info.kind != SwordModuleKind::kDictionary &&
             !sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem(
                 info.versification.c_str())) {
    info.notImportable = "its versification " + info.versification + " is unknown to SWORD";
  } else {
    health = CheckFiles(module, info.kind, info.versification);
    info.notImportable = health.problem;
  }
  if (healthOut) *healthOut = health;
  return info;
}

sword::SWCompress* CompressorOf(const sword::SWModule& module) {
  const std::string type = Lower(Entry(module, "CompressType"));
  if (type == "lzss") return new sword::LZSSCompress();
  if (type == "bzip2") return new sword::Bzip2Compress();
  if (type == "xz") return new sword::XzCompress();
  return new sword::ZipCompress();
}

int BlockTypeOf(const sword::SWModule& module) {
  const std::string type = Lower(Entry(module, "BlockType"));
  if (type == "book") return BOOKBLOCKS;
  if (type == "verse") return VERSEBLOCKS;
  return CHAPTERBLOCKS;
}

void ReadVerses(sword::SWModule& module, const SwordModuleInfo& info, SwordModuleContent& content,
                const ReadProgress& progress, bool& stopped) {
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
          module.popError();
          const bool linked = !raw.empty() && raw == previousRaw && verse > 1 &&
                              module.isLinked(&previous, &key);
          if (raw.find_first_not_of(" \t\r\n") != std::string::npos) {
            content.verses.push_back({bookIndex, chapter, verse, raw, linked});
          }
          previousRaw = std::move(raw);
          previous = key;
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
  const auto* dictionary = dynamic_cast<const sword::SWLD*>(&module);
  const long total = dictionary ? dictionary->getEntryCount() : 0;
  long done = 0;
  module.setPosition(sword::TOP);
  module.popError();
  while (true) {
    content.topics.push_back({module.getKeyText(), module.getRawEntry()});
    module.increment();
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

SwordLibrary::~SwordLibrary() = default;

std::vector<SwordModuleInfo> SwordLibrary::Modules() const {
  std::vector<SwordModuleInfo> modules;
  for (const auto& [name, module] : m_manager->getModules()) modules.push_back(InfoOf(*module));
  std::sort(modules.begin(), modules.end(), [](const SwordModuleInfo& a, const SwordModuleInfo& b) {
    return Lower(a.name) < Lower(b.name);
  });
  return modules;
}

std::optional<SwordModuleContent> SwordLibrary::Read(const std::string& name,
                                                     const ReadProgress& progress) const {
  sword::SWModule* module = nullptr;
  for (const auto& [key, candidate] : m_manager->getModules()) {
    if (Lower(key.c_str()) == Lower(name)) module = candidate;
  }
  if (!module) throw VblError::NotFound(name, "no such module in the SWORD library");
  Health health;
  SwordModuleContent content;
  content.info = InfoOf(*module, &health);
  if (!content.info.notImportable.empty()) {
    throw VblError::InvalidArgument(content.info.name + ": " + content.info.notImportable);
  }
  // The mended reading of a zCom index that the .conf calls zCom4.
  std::unique_ptr<sword::SWModule> mended;
  if (health.readAsZCom) {
    mended = std::make_unique<sword::zCom>(
        Entry(*module, "AbsoluteDataPath").c_str(), module->getName(), module->getDescription(),
        BlockTypeOf(*module), CompressorOf(*module), nullptr, sword::ENC_UNKNOWN, sword::DIRECTION_LTR,
        sword::FMT_UNKNOWN, nullptr, content.info.versification.c_str());
    module = mended.get();
  }
  bool stopped = false;
  if (content.info.kind == SwordModuleKind::kDictionary) {
    ReadTopics(*module, content, progress, stopped);
  } else {
    ReadVerses(*module, content.info, content, progress, stopped);
  }
  if (stopped) return std::nullopt;
  if (progress) progress(1, 1);
  return content;
}

}  // namespace vbl
