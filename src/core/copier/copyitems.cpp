#include "core/copier/copyitems.h"

#include <algorithm>

#include "core/base/error.h"
#include "core/copier/copytextwriter.h"
#include "core/maps/verserefwalk.h"
#include "core/refs/formatreference.h"
#include "core/rtf/rtfreader.h"

namespace vbl {
namespace {

// The text is a view into the version's mapping or the caller's note, used
// before the next item is asked for.
struct VerseItem {
  int verseNumber;
  std::string_view text;
};

// Room beside its text that one verse of a copy takes in the short styles.
constexpr size_t kReserveBytesPerItem = 8;

// Runs items first .. last through `itemOf` (nothing for an item without
// text) and lays them out; the closing line of style 5 names the first and
// the last reference given by `rangeEnds`, or by the first and last items.
std::optional<std::string> CopyVerses(
    const VerseMap& map, const Languages& language, const TextCodec& source, int first, int last, int style,
    const CopyControl& control, const std::function<std::optional<VerseItem>(int)>& itemOf,
    std::optional<std::pair<int, int>> rangeEnds, size_t textBytes = 0) {
  CopyTextWriter writer(style);
  // The program's own texts (book names, references) in the source's form.
  const auto own = [&source](std::string text) { return source.IsUtf8() ? source.Page().ToUtf8(text) : text; };
  // The texts and, per item, a verse number or reference and line ends.
  if (textBytes > 0) writer.Reserve(textBytes + size_t(last - first + 1) * kReserveBytesPerItem);
  std::optional<int> firstWithText;
  int lastWithText = 0;
  int nameOf = -1;  // the book whose full name bookName holds
  std::string bookName;
  VerseRefWalk positions(map);  // items mostly follow each other
  for (int k = first; k <= last; ++k) {
    if (control.cancelled && control.cancelled()) {
      if (!control.example) return std::nullopt;
      continue;
    }
    if (const std::optional<VerseItem> item = itemOf(k)) {
      const VerseRef position = positions.At(item->verseNumber);
      if (position.book != nameOf) {
        nameOf = position.book;
        bookName = own(language.FullBookName(position.book));
      }
      // Only styles 3 and 4 write a reference beside each item.
      writer.AddVerse(position, bookName, item->text,
                      style == 3 ? own(FormatReference(item->verseNumber, map, language, false)) : std::string(),
                      style == 4 ? own(FormatReference(item->verseNumber, map, language, true)) : std::string());
      if (!firstWithText) firstWithText = item->verseNumber;
      lastWithText = item->verseNumber;
    }
    if (control.step) control.step();
  }
  if (!rangeEnds && firstWithText) rangeEnds = std::make_pair(*firstWithText, lastWithText);
  if (rangeEnds) {
    writer.AddRangeLine(own(FormatReference(rangeEnds->first, map, language, false)),
                        own(FormatReference(rangeEnds->second, map, language, false)));
  }
  return writer.TakeText();
}

// Items first .. last of a list of `count` entries; a range outside the list
// is the caller's fault, reported rather than read.
void RequireItems(int first, int last, size_t count, std::string_view what) {
  // The first two tests ensure that `last` is not negative before it is cast. With 3 items the
  // highest `last` is 2; an empty list refuses every range.
  if (first < 0 || last < first || size_t(last) >= count) {
    throw VblError::InvalidArgument("items " + std::to_string(first) + " to " +
                                    std::to_string(last) + " are not among the " +
                                    std::to_string(count) + " " + std::string(what));
  }
}

// Checks before the lookup so that a missing map is reported with the version's name. The result
// refers into `maps`, which must outlive its use.
const VerseMap& MapOfVersion(const BibleVersion& version, const VerseMaps& maps) {
  if (!maps.Has(version.MapNumber())) {
    throw VblError::InvalidArgument("version " + version.Abbreviation() + " has no verse map " +
                                    std::to_string(version.MapNumber()));
  }
  return maps.Map(version.MapNumber());
}

// The footnotes of a copy: each verse's text gets its notes' numbers, and
// the notes follow the copy.
class CopiedFootnotes final {
 public:
  CopiedFootnotes(const BibleVersion& version, const TextCodec& source, bool on)
      : m_version(version), m_source(source), m_on(on && version.HasStudyLayer()) {}

  // `text` of `verse` with its notes' numbers: a view of `text` itself, or
  // of a buffer that lives until the next call.
  std::string_view Numbered(int verse, std::string_view text) {
    if (!m_on) return text;
    const VerseStudy study = m_version.ReadVerseStudy(verse);
    if (study.footnotes.empty()) return text;
    std::vector<StudyNote> notes = study.footnotes;
    std::stable_sort(notes.begin(), notes.end(), [](const StudyNote& a, const StudyNote& b) { return a.at < b.at; });
    m_buffer.clear();
    size_t from = 0;
    for (const StudyNote& note : notes) {
      const size_t at = std::min<size_t>(note.at, text.size());
      m_buffer.append(text.substr(from, at - from));
      from = at;
      m_notes.push_back(m_source.FromUtf8(note.text));
      m_buffer += "(" + std::to_string(m_notes.size()) + ")";
    }
    m_buffer.append(text.substr(from));
    return m_buffer;
  }

  // `copy` with the notes after it.
  std::optional<std::string> AppendedTo(std::optional<std::string> copy) const {
    if (!copy || m_notes.empty()) return copy;
    *copy += "\r\n";
    for (size_t n = 0; n < m_notes.size(); ++n) *copy += "(" + std::to_string(n + 1) + ") " + m_notes[n] + "\r\n";
    return copy;
  }

 private:
  const BibleVersion& m_version;
  const TextCodec& m_source;
  bool m_on;
  std::string m_buffer;
  std::vector<std::string> m_notes;  // in the source's form
};

}  // namespace

std::optional<std::string> CopyBibleRange(const BibleVersion& version, const VerseMaps& maps,
                                          const Languages& language, const CodePage& codePage,
                                          int first, int last, int style, const CopyControl& control) {
  const TextCodec source(version.Encoding(), codePage);
  CopiedFootnotes footnotes(version, source, control.footnotes);
  std::optional<std::string> text = CopyVerses(
      MapOfVersion(version, maps), language, source, first, last, style, control,
      [&](int k) { return std::optional<VerseItem>({k, footnotes.Numbered(k, version.VerseTextInPlace(k))}); },
      std::make_pair(first, last), version.StoredTextBytes(first, last));
  version.CheckUnchanged();  // once for every text read in place
  return footnotes.AppendedTo(std::move(text));
}

std::optional<std::string> CopyHits(const BibleVersion& version, const VerseMaps& maps,
                                    const Languages& language, const CodePage& codePage,
                                    const std::vector<int>& hitVerses, int first, int last, int style,
                                    const CopyControl& control) {
  RequireItems(first, last, hitVerses.size(), "hits");
  const TextCodec source(version.Encoding(), codePage);
  CopiedFootnotes footnotes(version, source, control.footnotes);
  std::optional<std::string> text = CopyVerses(
      MapOfVersion(version, maps), language, source, first, last, style, control,
      [&](int k) {
        const int verse = hitVerses[size_t(k)];
        return std::optional<VerseItem>({verse, footnotes.Numbered(verse, version.VerseTextInPlace(verse))});
      },
      std::nullopt);
  version.CheckUnchanged();  // once for every text read in place
  return footnotes.AppendedTo(std::move(text));
}

std::optional<std::string> CopyNotes(const VerseMap& map0, const Languages& language,
                                     const TextCodec& notes, const std::vector<int>& noteVerses,
                                     const std::function<std::string(int)>& noteOf, int first,
                                     int last, int style, const CopyControl& control) {
  RequireItems(first, last, noteVerses.size(), "notes");
  std::string note;
  return CopyVerses(
      map0, language, notes, first, last, style, control,
      [&](int k) -> std::optional<VerseItem> {
        const int verse = noteVerses[size_t(k)];
        note = noteOf(verse);
        // The stored length decides, terminating zero included: "A" and its
        // zero are a note of one character.
        if (note.size() <= 1) return std::nullopt;
        note.resize(std::min(note.size(), note.find('\0')));
        if (note.empty()) return std::nullopt;
        return VerseItem{verse, note};
      },
      std::nullopt);
}

std::optional<std::string> CopyTopics(LibraryBook& book, const std::vector<int>& selected,
                                      const CodePage& codePage, const CopyControl& control) {
  // All indices are checked before the first article is read, so a bad one late in the list fails
  // at once rather than after part of the work.
  for (int topic : selected) {
    if (topic < 0 || size_t(topic) >= book.Topics().size()) {
      throw VblError::InvalidArgument("topic " + std::to_string(topic) + " is not among the " +
                                      std::to_string(book.Topics().size()) + " topics");
    }
  }
  CopyTextWriter writer(kFirstCopyStyle);
  const RtfReader reader(codePage);
  for (int topic : selected) {
    if (control.cancelled && control.cancelled()) {
      if (!control.example) return std::nullopt;
      continue;
    }
    if (std::optional<std::string> article = book.ReadArticle(topic)) {
      // Cut before the length test, unlike in CopyNotes: one character followed by a zero has
      // length 1 here and is left out. The cut also keeps bytes after the zero away from the RTF
      // reader.
      article->resize(std::min(article->size(), article->find('\0')));
      // Articles are rich text; the copy gets what the reader sees, not the
      // control words.
      if (article->size() > 1) {
        writer.AddTopic(book.Topics()[size_t(topic)], reader.Read(*article).PlainText(), codePage);
      }
    }
    if (control.step) control.step();
  }
  return writer.TakeText();
}

}  // namespace vbl
