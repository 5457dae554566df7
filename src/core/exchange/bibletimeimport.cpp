/*
 * Imports BibleTime's bookmarks and its personal commentary as marks and notes on the verses of
 * map 0. ReadBibleTimeBookmarks walks the XML tags once, in order, and labels each bookmark by the
 * innermost open folder. ReadBibleTimeCommentary runs ReadTestament over the two testaments, where
 * an index entry leads to a file name and that file holds the note. Entries that match no verse
 * are counted as unmappable and passed over, while malformed input as a whole ends the import with
 * a VblError.
 */
#include "core/exchange/bibletimeimport.h"

#include <cctype>

#include "core/base/error.h"
#include "core/base/files.h"
#include "core/base/textcodec.h"
#include "core/exchange/kjvordinal.h"
#include "core/exchange/xmltext.h"

namespace vbl {
namespace {

// A 32-bit offset into the data file, then a 16-bit size, both little-endian.
constexpr size_t kIndexEntrySize = 4 + 2;
constexpr uint64_t kMaxIndexSize = uint64_t(16) << 20;
constexpr uint64_t kMaxNoteFileSize = uint64_t(16) << 20;

// A SWORD English key as a typed reference reads it.
std::string TypedFormOfSwordKey(std::string key) {
  // Only the start of a range is kept: "John 3:16-18" becomes "John 3:16".
  if (const size_t dash = key.find('-'); dash != std::string::npos) key.resize(dash);
  // The blank after each numeral is part of the match, which keeps names such as "Isaiah" whole.
  // "II Kings 4:2" becomes "2 Kings 4:2".
  for (const auto& [roman, digit] : {std::pair{"III ", "3 "}, {"II ", "2 "}, {"I ", "1 "}}) {
    if (key.starts_with(roman)) {
      key.replace(0, std::string_view(roman).size(), digit);
      break;
    }
  }
  if (key.starts_with("Revelation of John")) key.replace(0, 18, "Revelation");
  // "John3:16": a blank between the name and the numbers.
  for (size_t i = 1; i < key.size(); ++i) {
    // Only a digit directly after a letter gets the blank, so the book number in "1 John 3:16" is
    // left alone.
    if (std::isdigit(uint8_t(key[i])) && std::isalpha(uint8_t(key[i - 1]))) {
      key.insert(i, " ");
      break;
    }
  }
  return key;
}

// HTML as a note's plain text, without the line ends after its last line.
std::string HtmlAsText(std::string_view html) {
  // A note of nothing but white space ends up empty here, and ReadTestament then leaves it out.
  std::string out = XmlPlainText(html);
  while (!out.empty() && std::isspace(uint8_t(out.back()))) out.pop_back();
  return out;
}

// An entry's place in the index stands for its verse: the entry at byte 60 is number 10. Its
// offset and size cut a file name out of the data file, and the note is read from the file of that
// name in the same folder.
void ReadTestament(const std::filesystem::path& folder, const std::string& name, bool newTestament,
                   const VerseMap& map0, ReadNotes& read) {
  const std::filesystem::path indexFile = folder / (name + ".vss");
  std::error_code ec;
  // One testament may be absent; the caller has checked that at least one index exists.
  if (!std::filesystem::exists(indexFile, ec)) return;
  const std::string index = ReadWholeFile(indexFile, kMaxIndexSize, "SWORD verse index");
  const std::string data = ReadWholeFile(folder / name, kMaxIndexSize, "SWORD verse data");
  // An incomplete entry at the end of the index is not read.
  for (size_t at = 0; at + kIndexEntrySize <= index.size(); at += kIndexEntrySize) {
    const auto offset = uint32_t(ReadLE32(index, at));
    const uint16_t size = ReadLE16(index, at + 4);
    if (size == 0) continue;
    // Added in 64 bits, because an offset near 4 GiB plus the size would wrap in 32 and pass the
    // check.
    if (uint64_t(offset) + size > data.size()) {
      throw VblError::Corruption(indexFile.string(), "entry " + std::to_string(at / kIndexEntrySize) +
                                                         " lies beyond the end of " + name);
    }
    // Drops what trails the name, such as line ends, which would otherwise fail the digits test
    // below.
    std::string fileName = data.substr(offset, size);
    while (!fileName.empty() && !std::isalnum(uint8_t(fileName.back()))) fileName.pop_back();
    const auto verse = VerseAtSwordIndex(map0, newTestament, int(at / kIndexEntrySize));
    // A note file is named by digits only; anything else is not followed.
    const bool plainName = !fileName.empty() && fileName.find_first_not_of("0123456789") == std::string::npos;
    // A missing note file is counted like an unknown verse, so one lost note does not stop the
    // others.
    if (!verse || !plainName || !std::filesystem::is_regular_file(folder / fileName, ec)) {
      ++read.unmappable;
      continue;
    }
    std::string text = HtmlAsText(ReadWholeFile(folder / fileName, kMaxNoteFileSize, "note"));
    if (!IsValidUtf8(text)) text = RepairUtf8(text);
    if (!text.empty()) read.notes.push_back({*verse, std::move(text)});
  }
}

}  // namespace

BibleTimeBookmarks ReadBibleTimeBookmarks(std::string_view text, const VerseMap& map0,
                                          const ReferenceNaming& naming, const std::string& fileName) {
  if (text.find("<SwordBookmarks") == std::string_view::npos) {
    throw VblError::Corruption(fileName, "not a BibleTime bookmarks file (no <SwordBookmarks> element)");
  }
  if (!IsValidUtf8(text)) throw VblError::Corruption(fileName, "not UTF-8 text");
  BibleTimeBookmarks read;
  // Captions of the folders open at the current tag, innermost last. Bookmarks take only the last
  // one as label, not the outer ones.
  std::vector<std::string> folders;
  for (const XmlTag& tag : XmlTags(text)) {
    if (tag.name == "Folder") {
      if (tag.closing) {
        if (!folders.empty()) folders.pop_back();
      } else if (!tag.selfClosing) {
        // A self-closing folder is not pushed, since no closing tag would pop it and later
        // bookmarks would get its label. An empty caption is pushed under the default label to
        // keep openings and closings paired.
        const std::string caption = tag.Attribute("caption");
        folders.push_back(caption.empty() ? std::string(kBibleTimeTopLabel) : caption);
        const std::string colour = tag.Attribute("color");
        // Folders sharing a caption share one label, with the colour of the first.
        if (!read.marks.marks.FindLabel(folders.back())) {
          read.marks.marks.SetLabel(folders.back(), IsMarkColour(colour) ? colour : std::string(kImportedLabelColour));
        }
      }
      continue;
    }
    // Both the self-closing and the opening form count; passing over the closing tag keeps a
    // bookmark from being read twice.
    if (tag.name != "Bookmark" || tag.closing) continue;
    const auto verse = naming.Verse(map0, TypedFormOfSwordKey(tag.Attribute("key")));
    if (!verse) {
      ++read.marks.unmappable;
      continue;
    }
    const std::string label = folders.empty() ? std::string(kBibleTimeTopLabel) : folders.back();
    if (!read.marks.marks.FindLabel(label)) read.marks.marks.SetLabel(label, std::string(kImportedLabelColour));
    VerseMark mark;
    mark.verse = map0.VerseRefAt(*verse);
    read.marks.marks.AddLabelTo(mark, label);
    // A description becomes a note on the same verse, in addition to the mark.
    if (const std::string description = tag.Attribute("description"); !description.empty()) {
      read.notes.notes.push_back({*verse, description});
    }
  }
  return read;
}

ReadNotes ReadBibleTimeCommentary(const std::filesystem::path& folder, const VerseMap& map0) {
  std::error_code ec;
  if (!std::filesystem::exists(folder / "ot.vss", ec) && !std::filesystem::exists(folder / "nt.vss", ec)) {
    throw VblError::NotFound(folder.string(), "not a SWORD commentary folder (it has neither ot.vss nor nt.vss)");
  }
  ReadNotes read;
  // Both calls append to the same list, so Old Testament notes come first, each testament in index
  // order.
  ReadTestament(folder, "ot", false, map0, read);
  ReadTestament(folder, "nt", true, map0, read);
  return read;
}

}  // namespace vbl
