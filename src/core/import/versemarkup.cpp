#include "core/import/versemarkup.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core/base/utf8.h"
#include "core/import/markupcleaning.h"
#include "core/import/markuptokens.h"

namespace vbl {
namespace {

// Marks of the first pass, never left in a result (private-use characters).
constexpr char32_t kOpen = 0xE000;   // added words begin
constexpr char32_t kClose = 0xE001;  // added words end
constexpr char32_t kGap = 0xE004;    // a removed element or quotation ended here
constexpr char32_t kNote = 0xE005;   // a removed note stood here

bool IsMark(char32_t c) { return c == kOpen || c == kClose || c == kGap || c == kNote; }

// No blank goes between a removed note and these on its right...
bool AttachesLeft(char32_t c) {
  // The two dashes stand here and in IsOpener, so a note beside a dash adds no blank on either
  // side of it.
  static const std::u32string kChars = U",.;:?!)]}\u201d\u2019\u00bb\u2026\u2014\u2013";
  return kChars.find(c) != std::u32string::npos;
}
// ...nor between these on its left and what follows.
bool IsOpener(char32_t c) {
  static const std::u32string kChars = U"([{\u201c\u2018\u00ab\u00bf\u00a1\u2014\u2013";
  return kChars.find(c) != std::u32string::npos;
}
// Narrower than AttachesLeft: this test deletes blanks the text has, so closing quotes, brackets
// and dashes keep theirs.
bool IsPunctuationAfterGap(char32_t c) {
  return c == ',' || c == '.' || c == ';' || c == ':' || c == '?' || c == '!';
}

// What an XML-like markup's elements mean for a verse text.
struct ElementRules {
  std::set<std::string_view> dropped;       // the element and its content go
  std::set<std::string_view> blocks;        // stand for a blank
  std::set<std::string_view> added;         // translator-added words
  std::set<std::string_view> droppedClasses;  // ThML: <div class=...> headings
};

const ElementRules& RulesOf(SourceMarkup markup) {
  // An element can be in two sets: title is dropped yet also a block, so the words on its two
  // sides stay apart. TEI input uses this table too.
  static const ElementRules kOsis = {
      {"note", "title", "speaker"},
      {"div", "p", "l", "lg", "lb", "chapter", "list", "item", "table", "row", "cell", "milestone",
       "verse", "head", "br", "title"},
      {"transChange"},
      {}};
  static const ElementRules kThml = {
      {"note", "scripRef", "h1", "h2", "h3", "h4", "h5", "h6"},
      {"div", "p", "br", "h1", "h2", "h3", "h4", "h5", "h6", "table", "tr", "td", "li", "ul", "ol"},
      {"i", "added"},
      {"sechead", "title"}};
  return markup == SourceMarkup::kThml ? kThml : kOsis;
}

// Milestone regions of OSIS whose text is not verse text.
bool IsDroppedRegion(std::string_view type) {
  return type == "introduction" || type == "glossary" || type == "front" || type == "back" ||
         type == "preface" || type == "colophon" || type == "x-introduction";
}

struct Element {
  // A view, so the text it points into must outlive the element's time on the stack.
  std::string_view name;
  bool dropped;
  bool added;
};

// The first pass over XML-like markup: text with the marks above.
class MarkedText final {
 public:
  explicit MarkedText(SourceMarkup markup) : m_markup(markup), m_rules(RulesOf(markup)) {}

  // Good for one call per object: the stack, the open regions and the end-of-book flag are not
  // reset, and the result is moved out.
  std::u32string Read(std::string_view raw) {
    MarkupTokens tokens(raw);
    MarkupToken token;
    while (tokens.Next(token)) {
      switch (token.kind) {
        case MarkupToken::Kind::kText: Text(token.text); break;
        case MarkupToken::Kind::kStart:
          if (token.IsMilestone()) Milestone(token);
          else Start(token);
          break;
        case MarkupToken::Kind::kEmpty: Milestone(token); break;
        case MarkupToken::Kind::kEnd: End(token.name); break;
      }
    }
    // Spans still open at the end of the entry are closed here; a surplus mark does no harm, as
    // Finish skips a close at depth 0.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
      if (it->added && !it->dropped) m_out.push_back(kClose);
    }
    return std::move(m_out);
  }

 private:
  // The top of the stack is enough, because Start hands a parent's dropped flag down to its
  // children.
  bool Dropped() const {
    return m_afterBookEnd || !m_regions.empty() || (!m_stack.empty() && m_stack.back().dropped);
  }
  // The added flag is not handed down, so the whole stack is searched: a hi element inside a
  // transChange has added false, yet its text counts as added.
  bool InAdded() const {
    return std::any_of(m_stack.begin(), m_stack.end(), [](const Element& e) { return e.added; });
  }
  bool InDivineName() const {
    return std::any_of(m_stack.begin(), m_stack.end(),
                       [](const Element& e) { return e.name == "divineName"; });
  }

  void Text(std::string_view raw) {
    if (Dropped()) return;
    // Entities are decoded before the bracket test, so the test sees the final characters. Outside
    // added words "a[1]" becomes "a{1}", inside them "a1".
    std::u32string text = CleanSourceText(DecodeEntities(raw));
    const bool added = InAdded();
    std::u32string kept;
    for (char32_t c : text) {
      if (c == '[' || c == ']') {
        if (!added) kept.push_back(c == '[' ? '{' : '}');
      } else {
        kept.push_back(c);
      }
    }
    if (InDivineName()) CapitaliseTitleCaseWords(kept);
    m_out += kept;
  }

  void Milestone(const MarkupToken& token) {
    if (token.name == "div") {
      const std::string_view type = token.Attribute("type");
      if (IsDroppedRegion(type)) {
        // Regions are told apart by ID, so they may overlap, and text returns only when the last
        // one is closed.
        if (!token.Attribute("sID").empty()) m_regions.insert(std::string(token.Attribute("sID")));
        else if (!token.Attribute("eID").empty()) m_regions.erase(std::string(token.Attribute("eID")));
      }
      // Nothing clears this flag, so the rest of the entry's text is dropped.
      if (type == "book" && !token.Attribute("eID").empty()) m_afterBookEnd = true;
    }
    // Written even while text is being dropped; Finish collapses or trims the surplus.
    if (m_rules.blocks.count(token.name)) m_out.push_back(' ');
  }

  void Start(const MarkupToken& token) {
    const bool parentDropped = !m_stack.empty() && m_stack.back().dropped;
    bool drop = parentDropped || m_rules.dropped.count(token.name) > 0 ||
                (token.name == "div" && m_rules.droppedClasses.count(token.Attribute("class")) > 0);
    // A canonical title (a Psalm's superscription) is part of the text.
    if (m_markup != SourceMarkup::kThml && token.name == "title" && !parentDropped &&
        token.Attribute("canonical") == "true") {
      // A dropped parent still wins, so a canonical title inside a note stays out.
      drop = false;
    }
    bool added = m_rules.added.count(token.name) > 0;
    if (added && token.name == "transChange") {
      const std::string_view type = token.Attribute("type");
      // A transChange of another type keeps its words but gets no brackets.
      added = type.empty() || type == "added";
    }
    m_stack.push_back({token.name, drop, added});
    if (m_rules.blocks.count(token.name)) m_out.push_back(' ');
    // Comes after the push, so Dropped already counts this element's own flag.
    if (added && !Dropped()) m_out.push_back(kOpen);
  }

  // Closes the nearest open element of this name and everything opened above it: with q,
  // transChange and hi on the stack, the end of transChange pops hi and transChange and leaves q.
  void End(std::string_view name) {
    size_t index = m_stack.size();
    while (index > 0 && m_stack[index - 1].name != name) --index;
    if (index == 0) return;  // an end tag without its start
    --index;
    // Taken from the element below the matched one, so a note inside a dropped title leaves no
    // mark of its own; the title leaves one when it ends.
    const bool parentDropped = index > 0 && m_stack[index - 1].dropped;
    while (m_stack.size() > index) {
      const Element e = m_stack.back();
      m_stack.pop_back();
      if (e.added && !e.dropped && !m_afterBookEnd && m_regions.empty()) m_out.push_back(kClose);
      if (e.dropped && !parentDropped && e.name == "note") {
        m_out.push_back(kNote);
      } else if ((e.dropped && !parentDropped) || e.name == "q") {
        m_out.push_back(kGap);
      }
    }
    if (m_rules.blocks.count(name)) m_out.push_back(' ');
  }

  SourceMarkup m_markup;
  const ElementRules& m_rules;
  std::vector<Element> m_stack;
  std::set<std::string> m_regions;  // sIDs of dropped regions still open
  bool m_afterBookEnd = false;
  std::u32string m_out;
};

// GBF: tags of two letters, upper case opening and lower case closing.
std::u32string MarkedGbf(std::string_view raw) {
  std::u32string out;
  // Counts levels without remembering which code opened them, so any closing code ends one level.
  int dropDepth = 0;
  bool added = false;
  size_t pos = 0;
  while (pos < raw.size()) {
    const size_t open = raw.find('<', pos);
    const size_t close = open == std::string_view::npos ? open : raw.find('>', open);
    // A tag start without its end sign is no tag: the rest of the entry, that sign included, is
    // taken as text.
    const std::string_view text = raw.substr(pos, (close == std::string_view::npos ? raw.size() : open) - pos);
    if (dropDepth == 0 && !text.empty()) {
      for (char32_t c : CleanSourceText(DecodeEntities(text))) {
        if (c == '[' || c == ']') {
          if (!added) out.push_back(c == '[' ? '{' : '}');
        } else {
          out.push_back(c);
        }
      }
    }
    if (close == std::string_view::npos) break;
    const std::string_view tag = raw.substr(open + 1, close - open - 1);
    pos = close + 1;
    if (tag.size() < 2) continue;
    const std::string_view code = tag.substr(0, 2);
    if (code == "FI") {
      // Set even inside dropped text, where no opening mark is written; if the close then falls
      // outside it, Finish ignores that mark.
      added = true;
      if (dropDepth == 0) out.push_back(kOpen);
    } else if (code == "Fi") {
      if (added && dropDepth == 0) out.push_back(kClose);
      added = false;
    } else if (code == "RF" || code == "RX" || code == "TS" || code == "TT" || code == "TH") {
      ++dropDepth;
    } else if (code == "Rf" || code == "Rx" || code == "Ts" || code == "Tt" || code == "Th") {
      // The test for a positive count keeps a stray closing code from pushing it below 0.
      if (dropDepth > 0 && --dropDepth == 0) out.push_back(code == "Rf" ? kNote : kGap);
    } else if (code == "CM" || code == "CL" || code == "CG" || code == "CT") {
      out.push_back(' ');
    }
  }
  if (added) out.push_back(kClose);
  return out;
}

// Looks for no tags and decodes no entities itself, and writes no span marks, so both brackets can
// always become braces.
std::u32string MarkedPlain(std::string_view raw) {
  std::u32string out;
  for (char32_t c : CleanSourceText(std::string(raw))) {
    out.push_back(c == '[' ? '{' : c == ']' ? '}' : c);
  }
  return out;
}

// Only U+0020 counts as a blank, so Finish converts tabs and line breaks first.
void CollapseBlanks(std::u32string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (char32_t c : s) {
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(c);
  }
  s = std::move(out);
}

// The search resumes after the inserted text, so a replacement is not matched again in the same
// call. The pattern must not be empty, or the loop would not end.
void ReplaceAll(std::u32string& s, std::u32string_view from, std::u32string_view to) {
  for (size_t at = s.find(from); at != std::u32string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// The second pass: blanks, removed notes and added-word spans put right.
std::string Finish(std::u32string s) {
  // Most verses hold few of the marks or none: a step for marks the text
  // lacks is left out (it would change nothing).
  const auto has = [&s](char32_t mark) { return s.find(mark) != std::u32string::npos; };
  const bool spans = has(kOpen) || has(kClose);
  const bool gaps = has(kGap);
  const bool notes = has(kNote);
  // Added words nested in added words (or an end without a start) are one
  // span: only the outermost marks count.
  if (spans) {
    int depth = 0;
    std::u32string out;
    out.reserve(s.size());
    for (char32_t c : s) {
      if (c == kOpen) {
        if (depth++ > 0) continue;
      } else if (c == kClose) {
        if (depth == 0 || --depth > 0) continue;
      }
      out.push_back(c);
    }
    if (depth > 0) out.push_back(kClose);
    s = std::move(out);
  }
  for (char32_t& c : s) {
    if (c == '\t' || c == '\n' || c == '\r' || c == 0x0B || c == 0x0C) c = ' ';
  }
  CollapseBlanks(s);
  // "coins <note/> ?" -> "coins?": blanks and marks of removed elements
  // before punctuation go when at least one mark is among them.
  if (gaps || notes) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
      if (s[i] == ' ' || s[i] == kGap || s[i] == kNote) {
        size_t j = i;
        bool mark = false;
        while (j < s.size() && (s[j] == ' ' || s[j] == kGap || s[j] == kNote)) {
          mark = mark || s[j] != ' ';
          ++j;
        }
        if (mark && j < s.size() && IsPunctuationAfterGap(s[j])) {
          i = j;
          continue;
        }
        out.append(s, i, j - i);
        i = j;
        continue;
      }
      out.push_back(s[i++]);
    }
    s = std::move(out);
  }
  if (gaps) s.erase(std::remove(s.begin(), s.end(), kGap), s.end());
  // A removed note often stood for the blank between two words.
  if (notes) {
    std::u32string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] != kNote) {
        out.push_back(s[i]);
        continue;
      }
      while (i + 1 < s.size() && s[i + 1] == kNote) ++i;
      char32_t left = 0, right = 0;
      for (size_t k = out.size(); k > 0; --k) {
        if (!IsMark(out[k - 1])) {
          left = out[k - 1];
          break;
        }
      }
      for (size_t k = i + 1; k < s.size(); ++k) {
        if (!IsMark(s[k])) {
          right = s[k];
          break;
        }
      }
      // Like the script's rstrip/lstrip: only marks at the very edge are skipped.
      if (left && right && left != ' ' && right != ' ' && !AttachesLeft(right) && !IsOpener(left)) {
        out.push_back(' ');
      }
    }
    s = std::move(out);
  }
  // Blanks out of the spans, empty spans away, until nothing changes.
  // (Its collapse also joins the blanks that removed marks left side by side.)
  for (std::u32string previous; (spans || gaps || notes) && previous != s;) {
    previous = s;
    ReplaceAll(s, {U"\uE000 ", 2}, {U" \uE000", 2});
    ReplaceAll(s, {U" \uE001", 2}, {U"\uE001 ", 2});
    ReplaceAll(s, {U"\uE000\uE001", 2}, {});
    CollapseBlanks(s);
  }
  // Touching spans merge: "[it] [was]" -> "[it was]".
  if (spans) {
    ReplaceAll(s, {U"\uE001 \uE000", 3}, {U" ", 1});
    ReplaceAll(s, {U"\uE001\uE000", 2}, {});
  }
  const size_t first = s.find_first_not_of(U' ');
  const size_t last = s.find_last_not_of(U' ');
  std::string out;
  if (first == std::u32string::npos) return out;
  for (size_t i = first; i <= last; ++i) {
    const char32_t c = s[i];
    if (c == kOpen) out.push_back('[');
    else if (c == kClose) out.push_back(']');
    else AppendUtf8(out, c);
  }
  return out;
}

std::u32string Marked(std::string_view raw, SourceMarkup markup) {
  switch (markup) {
    case SourceMarkup::kGbf: return MarkedGbf(raw);
    case SourceMarkup::kPlain: return MarkedPlain(raw);
    // OSIS, ThML and TEI come here, and so would a new markup value until it gets a case of its
    // own.
    default: return MarkedText(markup).Read(raw);
  }
}

}  // namespace

SourceMarkup MarkupOfSourceType(std::string_view sourceType) {
  std::string lower;
  // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
  // accept.
  for (char c : sourceType) lower.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  if (lower == "osis") return SourceMarkup::kOsis;
  if (lower == "thml") return SourceMarkup::kThml;
  if (lower == "gbf") return SourceMarkup::kGbf;
  if (lower == "tei") return SourceMarkup::kTei;
  return SourceMarkup::kPlain;
}

std::string ConvertVerseMarkup(std::string_view raw, SourceMarkup markup) {
  return Finish(Marked(raw, markup));
}

HeadingSlotText ConvertHeadingSlot(std::string_view raw, SourceMarkup markup) {
  size_t split = std::string_view::npos;
  for (size_t at = raw.find("<chapter"); at != std::string_view::npos; at = raw.find("<chapter", at + 1)) {
    const size_t end = raw.find('>', at);
    // Only a chapter tag with sID= before its end sign splits the slot; one that has just an eID
    // is passed over and the search goes on.
    if (end != std::string_view::npos && raw.substr(at, end - at).find("sID=") != std::string_view::npos) {
      split = at;
      break;
    }
  }
  // Without a chapter start the whole slot goes to the previous chapter.
  if (split == std::string_view::npos) return {ConvertVerseMarkup(raw, markup), {}};
  // Each part is read with a fresh state: a span open at the cut is closed in the first part, and
  // its late end tag is ignored in the second.
  return {ConvertVerseMarkup(raw.substr(0, split), markup),
          ConvertVerseMarkup(raw.substr(split), markup)};
}

std::string JoinVerseTexts(const std::string& front, const std::string& back) {
  if (front.empty()) return back;
  if (back.empty()) return front;
  // Both texts are finished already, so their brackets are ordinary characters to Finish: "[a]"
  // and "[b]" give "[a] [b]" and do not merge.
  std::u32string joined;
  // The loop has no step of its own and relies on DecodeUtf8 to move pos forward.
  for (size_t pos = 0; pos < front.size();) joined.push_back(DecodeUtf8(front, pos));
  joined.push_back(' ');
  for (size_t pos = 0; pos < back.size();) joined.push_back(DecodeUtf8(back, pos));
  return Finish(std::move(joined));
}

}  // namespace vbl
