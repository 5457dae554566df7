// What the importer needs of one installed SWORD module, as plain data: its
// description from the module's .conf, its versification, and its raw
// entries. The SWORD adapter (src/sword) fills it from libsword; tests fill
// it by hand. Raw entries are the module's own bytes in its own encoding and
// markup (Encoding=, SourceType=).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vbl {

enum class SwordModuleKind { kBible, kCommentary, kDictionary, kOther };

// "bible", "commentary", "dictionary" or "other", as the listings show it.
constexpr std::string_view SwordKindName(SwordModuleKind kind) {
  switch (kind) {
    case SwordModuleKind::kBible: return "bible";
    case SwordModuleKind::kCommentary: return "commentary";
    case SwordModuleKind::kDictionary: return "dictionary";
    case SwordModuleKind::kOther: break;
  }
  return "other";
}

struct SwordModuleInfo {
  std::string name;          // the module's name in the SWORD library
  std::string description;   // its Description=, UTF-8
  std::string abbreviation;  // its Abbreviation=, may be empty
  SwordModuleKind kind = SwordModuleKind::kOther;
  std::string category;       // SWORD's type, such as "Biblical Texts"
  std::string versification;  // Bibles and commentaries; "KJV" when the .conf names none
  std::string language;       // Lang=
  std::string encoding;       // Encoding=: "UTF-8" or "Latin-1" (SWORD's default)
  std::string sourceType;     // SourceType=: "OSIS", "ThML", "GBF", "TEI" or "" (plain)
  // Empty when the module can be imported; otherwise why not (locked, a kind
  // we have no module for, an encoding we cannot read, damaged).
  std::string notImportable;
};

// One book of a versification: its OSIS name and the verse count of each
// chapter.
struct SwordBook {
  std::string osisName;
  std::vector<int> verseCounts;  // [chapter - 1]
};

// One slot of a Bible or commentary that holds something. Chapter 0 is the
// book's introduction, verse 0 a chapter's heading slot.
struct SwordVerseEntry {
  int book = 0;  // index into SwordModuleContent::books
  int chapter = 0;
  int verse = 0;
  std::string raw;
  bool linkedToPrevious = false;  // commentaries: the same entry as the slot before
};

struct SwordTopicEntry {
  std::string key;  // the topic, in the module's encoding
  std::string raw;
};

struct SwordModuleContent {
  SwordModuleInfo info;
  // Signs of damage the reader met: slots whose index gives text but whose
  // entry came out empty, and the errors the SWORD library reported (with the
  // first of them, shortened).
  long emptyVerses = 0;
  long readerErrors = 0;
  std::string firstReaderError;
  // What to look at when it is damaged, such as "is its CipherKey right?".
  std::string damageHint;
  std::vector<SwordBook> books;          // Bibles and commentaries, in versification order
  std::vector<SwordVerseEntry> verses;   // in versification order
  std::vector<SwordTopicEntry> topics;   // dictionaries, in the module's key order
};

}  // namespace vbl
