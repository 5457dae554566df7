/*
 * Walks the tags of one OSIS entry and records where its tagged words, notes, headings and words
 * of Christ fall in the verse text already converted from it. The walk keeps a stack of open
 * elements and a running letter count; an element remembers the count at its start and is turned
 * into a study item when it closes. Only after the walk are the counts translated into byte
 * offsets of the converted text, so both sides must count letters alike. A quotation opened by a
 * milestone passes from verse to verse through the caller's carry, so the verses have to be read
 * in order.
 */
#include "core/import/versestudymarkup.h"

#include <algorithm>
#include <vector>

#include "core/base/utf8.h"
#include "core/import/markupcleaning.h"
#include "core/import/markuptokens.h"

namespace vbl {
namespace {

// Digits and punctuation count as letters too. Braces are left out along with brackets because the
// conversion writes a literal "[" as "{".
bool IsLetter(char32_t c) { return c != ' ' && c != '[' && c != ']' && c != '{' && c != '}'; }

// Source text may still hold tabs and line breaks where the converted text has blanks, so they are
// not counted either.
size_t CountLettersOf(const std::u32string& text) {
  return size_t(std::count_if(text.begin(), text.end(), [](char32_t c) {
    return IsLetter(c) && c != '\t' && c != '\n' && c != '\r';
  }));
}

// Which values of an attribute to keep: every one, those of a Strong's
// scheme ("strong:G3588"), or those of a lemma scheme ("lemma.TR:ho").
enum class SchemeKind { kAny, kStrongs, kLemma };

// The values of a lemma or morph attribute without their scheme prefixes:
// "strong:G3588 lemma.TR:ho" -> those of `kind`, blank-separated.
std::string AttributeValues(std::string_view attribute, SchemeKind kind) {
  // With the example above, kStrongs gives "G3588", kLemma gives "ho" and kAny gives "G3588 ho".
  // An item without a colon has an empty scheme and so passes only under kAny; doubled blanks give
  // empty items, which are skipped.
  std::string out;
  for (size_t start = 0; start < attribute.size();) {
    size_t end = attribute.find(' ', start);
    if (end == std::string_view::npos) end = attribute.size();
    const std::string_view item = attribute.substr(start, end - start);
    start = end + 1;
    const size_t colon = item.find(':');
    const std::string_view scheme = colon == std::string_view::npos ? std::string_view() : item.substr(0, colon);
    const std::string_view value = colon == std::string_view::npos ? item : item.substr(colon + 1);
    if (value.empty()) continue;
    std::string lower;
    for (char c : scheme) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    if (kind == SchemeKind::kStrongs && lower.find("strong") == std::string::npos) continue;
    if (kind == SchemeKind::kLemma && lower.rfind("lemma", 0) != 0) continue;
    if (!out.empty()) out.push_back(' ');
    out += value;
  }
  return out;
}

// Byte offsets of the converted text by letter count: LetterStart(i) is
// where letter i begins, LetterEnd(i) where the first i letters end.
class LetterPlaces {
 public:
  explicit LetterPlaces(const std::string& text) : m_size(text.size()) {
    for (size_t pos = 0; pos < text.size();) {
      const size_t at = pos;
      const char32_t c = DecodeUtf8(text, pos);
      if (IsLetter(c)) {
        m_starts.push_back(at);
        m_ends.push_back(pos);
      }
    }
  }
  // In "[ab] c" the letters begin at bytes 1, 2 and 5, so Start(2) is 5 while End(2) is 3: a span
  // neither begins nor ends on the blanks and brackets around it. Counts past the last letter give
  // the text's size.
  uint16_t Start(size_t letters) const {
    return Clamp(letters < m_starts.size() ? m_starts[letters] : m_size);
  }
  uint16_t End(size_t letters) const {
    return Clamp(letters == 0 ? 0 : letters <= m_ends.size() ? m_ends[letters - 1] : m_size);
  }

 private:
  // Offsets are stored in 16 bits; larger ones stop at 65535 instead of wrapping round to a small
  // value.
  static uint16_t Clamp(size_t at) { return uint16_t(std::min<size_t>(at, 0xffff)); }
  std::vector<size_t> m_starts, m_ends;
  size_t m_size;
};

struct OpenElement {
  // Only a view: the characters it points to must outlive the stack.
  std::string_view name;
  size_t letters = 0;          // letters before the element
  bool hidden = false;         // the element's text is not verse text
  std::string lemma, morph;    // <w>: Strong's numbers, morphology codes
  std::string dictionaryForm;  // <w>: its lemma, where the source gives one
  bool jesus = false;          // <q who="Jesus">
  bool crossReference = false; // <note type="crossReference">
  std::string content;         // raw text of a note or heading
  std::string targets;         // a cross-reference note's references
  bool annotation = false;     // <reference type="annotateRef">: the note's own place, not its text
};

std::string PlainText(const std::string& rawText) {
  return ConvertVerseMarkup(rawText, SourceMarkup::kPlain);
}

}  // namespace

// Cleans before counting, as ReadVerseStudy does with visible text, so the result can serve as its
// lettersBefore.
size_t CountLetters(std::string_view text) { return CountLettersOf(CleanSourceText(text)); }

VerseStudy ReadVerseStudy(std::string_view raw, SourceMarkup markup, const std::string& text,
                          StudyCarry& carry, size_t lettersBefore) {
  VerseStudy study;
  if (markup != SourceMarkup::kOsis) return study;
  const LetterPlaces places(text);
  struct Counted {
    size_t start;
    size_t end;
  };
  std::vector<std::pair<Counted, StudyWord>> words;
  std::vector<Counted> christ;
  std::vector<std::pair<size_t, StudyNote>> notes, references;
  size_t letters = lettersBefore;
  // A quotation carried over from the previous verse starts at this entry's own text, behind any
  // text put in front of it.
  size_t christStart = carry.inWordsOfChrist ? letters : 0;
  std::vector<OpenElement> stack;
  // Looking at the top is enough, because an element inherits hidden from its parent when it is
  // pushed.
  const auto hidden = [&] { return !stack.empty() && stack.back().hidden; };
  // The innermost note or heading whose text is being gathered.
  const auto collecting = [&]() -> OpenElement* {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
      if (it->annotation) return nullptr;
      if (it->name == "note" || it->name == "title" || it->name == "reference") return &*it;
    }
    return nullptr;
  };
  // Searches from the innermost of the first `below` elements outwards.
  const auto noteOf = [&](size_t below) -> OpenElement* {
    for (size_t i = below; i > 0; --i) {
      if (stack[i - 1].name == "note") return &stack[i - 1];
    }
    return nullptr;
  };
  const auto openChrist = [&] {
    // A second start inside an open quotation keeps the first start, so the span is not cut short.
    if (!carry.inWordsOfChrist) christStart = letters;
    carry.inWordsOfChrist = true;
  };
  const auto closeChrist = [&] {
    if (carry.inWordsOfChrist && letters > christStart) christ.push_back({christStart, letters});
    carry.inWordsOfChrist = false;
  };

  MarkupTokens tokens(raw);
  MarkupToken token;
  while (tokens.Next(token)) {
    switch (token.kind) {
      case MarkupToken::Kind::kText: {
        if (OpenElement* e = collecting()) e->content += token.text;
        // Hidden text does not advance the count, so what follows a note continues at the note's
        // own position.
        if (!hidden()) letters += CountLettersOf(CleanSourceText(DecodeEntities(token.text)));
        break;
      }
      case MarkupToken::Kind::kEmpty:
      case MarkupToken::Kind::kStart: {
        if (token.name == "q" && token.IsMilestone()) {
          if (!token.Attribute("sID").empty() && token.Attribute("who") == "Jesus") openChrist();
          else if (!token.Attribute("eID").empty() && carry.inWordsOfChrist) closeChrist();
          break;
        }
        // A milestone has no end tag that would pop it, so it is not pushed.
        if (token.IsMilestone()) break;
        OpenElement e;
        e.annotation = token.name == "reference" && token.Attribute("type") == "annotateRef";
        if (token.name == "reference") e.targets = token.Attribute("osisRef");
        e.name = token.name;
        e.letters = letters;
        // A canonical title stays visible and is counted, since the conversion keeps its words in
        // the verse.
        e.hidden = hidden() || token.name == "note" || token.name == "speaker" ||
                   (token.name == "title" && token.Attribute("canonical") != "true");
        if (token.name == "w") {
          e.lemma = AttributeValues(token.Attribute("lemma"), SchemeKind::kStrongs);
          e.morph = AttributeValues(token.Attribute("morph"), SchemeKind::kAny);
          const std::string forms = AttributeValues(token.Attribute("lemma"), SchemeKind::kLemma);
          e.dictionaryForm = forms.substr(0, forms.find(' '));
        }
        e.jesus = token.name == "q" && token.Attribute("who") == "Jesus";
        e.crossReference = token.name == "note" && token.Attribute("type") == "crossReference";
        if (e.jesus) openChrist();
        stack.push_back(std::move(e));
        break;
      }
      case MarkupToken::Kind::kEnd: {
        // Finds the innermost open element of that name; index is its position plus one, and 0
        // means the end tag matches nothing and is ignored. Elements still open inside it are
        // closed first: with note and reference on the stack, an end tag for note gives index 1
        // and pops both, the reference first, so its text reaches the note in time.
        size_t index = stack.size();
        while (index > 0 && stack[index - 1].name != token.name) --index;
        if (index == 0) break;
        while (stack.size() >= index) {
          OpenElement e = std::move(stack.back());
          stack.pop_back();
          // Asks about the parent, since a note or heading is itself hidden. One nested in other
          // hidden text gives no entry of its own.
          const bool shown = stack.empty() || !stack.back().hidden;
          if (e.name == "reference" && !e.annotation) {
            // A reference's text goes into its note's text; in a cross-reference
            // note it is one of the targets (the osisRef where given).
            if (OpenElement* note = noteOf(stack.size())) {
              note->content += e.content;
              const std::string target = e.targets.empty() ? PlainText(e.content) : e.targets;
              if (!target.empty()) note->targets += (note->targets.empty() ? "" : "; ") + target;
            }
          }
          // The offsets stay 0 here and are filled in after the walk from the counts stored beside
          // the word.
          if (e.name == "w" && !e.hidden && (!e.lemma.empty() || !e.morph.empty())) {
            words.push_back({{e.letters, letters}, StudyWord{0, 0, e.lemma, e.morph, e.dictionaryForm}});
          } else if (e.name == "q" && e.jesus) {
            closeChrist();
          } else if (e.name == "note" && shown) {
            const std::string content = PlainText(e.content);
            if (e.crossReference) {
              references.push_back({e.letters, StudyNote{0, e.targets.empty() ? content : e.targets}});
            } else if (!content.empty()) {
              notes.push_back({e.letters, StudyNote{0, content}});
            }
          } else if (e.name == "title" && e.hidden && shown) {
            const std::string heading = PlainText(e.content);
            if (!heading.empty()) study.headings.push_back(heading);
          }
          // Keeps the words of neighbouring blocks apart: two lines "one" and "two" in a note are
          // gathered as "one two ", not "onetwo".
          if (OpenElement* outer = collecting(); outer && (e.name == "title" || e.name == "l" || e.name == "p" || e.name == "item")) {
            outer->content.push_back(' ');
          }
        }
        break;
      }
    }
  }
  // A quotation still open at the end gives this verse its part; the carry stays set, so the next
  // verse starts a span of its own.
  if (carry.inWordsOfChrist && letters > christStart) christ.push_back({christStart, letters});

  for (auto& [counted, word] : words) {
    word.start = places.Start(counted.start);
    // An element without letters would end before it starts: after "ab" in "ab cd", Start(2) is 3
    // but End(2) is 2. The maximum makes it an empty span at 3.
    word.end = std::max(word.start, places.End(counted.end));
    study.words.push_back(std::move(word));
  }
  for (const Counted& span : christ) {
    const uint16_t start = places.Start(span.start);
    study.wordsOfChrist.push_back({start, std::max(start, places.End(span.end))});
  }
  for (auto& [at, note] : notes) {
    // Uses End, so the note sits directly behind the letter before it, ahead of any blank; with no
    // letters before it, the place is 0.
    note.at = places.End(at);
    study.footnotes.push_back(std::move(note));
  }
  for (auto& [at, note] : references) {
    note.at = places.End(at);
    study.crossReferences.push_back(std::move(note));
  }
  return study;
}

}  // namespace vbl
