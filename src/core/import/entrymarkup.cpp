/*
 * Turns marked-up source text into styled paragraphs in steps over one UTF-32 string. A reader
 * first replaces tags with single mark characters for breaks, indents and styles, leaving the
 * words between them. Paragraphs then collapses blanks and splits at the break marks, and Runs
 * cuts each paragraph at its style marks. ConvertEntryMarkup drives these steps and finally trims
 * the edges and drops whatever is left empty.
 */
#include "core/import/entrymarkup.h"

#include <set>

#include "core/base/utf8.h"
#include "core/import/markupcleaning.h"
#include "core/import/markuptokens.h"

namespace vbl {
namespace {

// The marks lie in Unicode's private use area, which has no standard characters, so they can
// travel in the same string as the text.
constexpr char32_t kParagraph = 0xE002;
constexpr char32_t kIndent = 0xE003;
constexpr char32_t kBoldOn = 0xE010;
constexpr char32_t kBoldOff = 0xE011;
constexpr char32_t kItalicOn = 0xE012;
constexpr char32_t kItalicOff = 0xE013;

// This relies on the four style marks being consecutive; one added outside the range would be
// written out as text.
bool IsStyleMark(char32_t c) { return c >= kBoldOn && c <= kItalicOff; }

bool BreaksParagraph(std::string_view name) {
  static const std::set<std::string_view> kNames = {
      "div", "p", "title", "head", "lb", "list", "item", "row", "table", "lg", "l", "chapter", "br",
      "h1", "h2", "h3", "h4", "h5", "h6", "li", "tr", "entryFree"};
  return kNames.count(name) > 0;
}

enum class Style { kNone, kBold, kItalic };

Style StyleOf(const MarkupToken& token) {
  const std::string_view name = token.name;
  if (name == "b" || name == "strong") return Style::kBold;
  if (name == "i" || name == "em") return Style::kItalic;
  if (name == "hi") {
    std::string_view type = token.Attribute("type");
    // The "rend" attribute counts only when "type" is missing or empty.
    if (type.empty()) type = token.Attribute("rend");
    if (type == "bold" || type == "b") return Style::kBold;
    if (type == "italic" || type == "i" || type == "emphasis") return Style::kItalic;
  }
  return Style::kNone;
}

class MarkedEntry final {
 public:
  explicit MarkedEntry(bool indentItems) : m_indentItems(indentItems) {}

  std::u32string ReadXml(std::string_view raw) {
    MarkupTokens tokens(raw);
    MarkupToken token;
    while (tokens.Next(token)) {
      if (token.kind == MarkupToken::Kind::kText) {
        m_out += CleanSourceText(DecodeEntities(token.text));
        continue;
      }
      // Only the tag is passed over, so it makes no break; text inside the element is still read.
      if (token.name == "div" && token.Attribute("subType") == "x-preverse") continue;
      // Start and end tags alike leave a blank, which keeps the words of neighbouring cells apart;
      // doubled blanks collapse later.
      if (token.name == "note" || token.name == "cell" || token.name == "td") {
        m_out.push_back(' ');
        continue;
      }
      if (BreaksParagraph(token.name)) {
        // Start and end tags both break, so nested blocks give several breaks in a row; Paragraphs
        // drops the empty stretches between them.
        m_out.push_back(kParagraph);
        // An indent mark at the end tag would indent whatever follows the item.
        if (m_indentItems && token.name == "item" && token.kind == MarkupToken::Kind::kStart) {
          m_out.push_back(kIndent);
        }
      }
      if (token.kind == MarkupToken::Kind::kStart) {
        const Style style = StyleOf(token);
        if (style != Style::kNone) {
          m_styles.push_back({token.name, style});
          Count(style, +1);
        }
      } else if (token.kind == MarkupToken::Kind::kEnd) {
        // An end tag carries no attributes: it closes its element's style.
        for (size_t i = m_styles.size(); i > 0; --i) {
          // The search runs from the innermost element outwards and matches by name, so in
          // "<b><i></b></i>" each end tag still closes its own style. An end tag without a match
          // changes nothing.
          if (m_styles[i - 1].first != token.name) continue;
          const Style style = m_styles[i - 1].second;
          m_styles.erase(m_styles.begin() + std::ptrdiff_t(i - 1));
          Count(style, -1);
          break;
        }
      }
    }
    return std::move(m_out);
  }

  std::u32string ReadGbf(std::string_view raw) {
    size_t pos = 0;
    while (pos < raw.size()) {
      const size_t open = raw.find('<', pos);
      const size_t close = open == std::string_view::npos ? open : raw.find('>', open);
      // A "<" that is never closed is ordinary text: everything up to the end is kept, that sign
      // included, and the loop stops.
      const size_t textEnd = close == std::string_view::npos ? raw.size() : open;
      m_out += CleanSourceText(DecodeEntities(raw.substr(pos, textEnd - pos)));
      if (close == std::string_view::npos) break;
      // At most two characters identify a code, so "<WG3056>" is looked up as "WG". A code not
      // listed below vanishes while the text around it stays.
      const std::string_view code = raw.substr(open + 1, std::min<size_t>(2, close - open - 1));
      pos = close + 1;
      if (code == "CM" || code == "CL" || code == "TS" || code == "Ts") m_out.push_back(kParagraph);
      else if (code == "FB") m_out.push_back(kBoldOn);
      else if (code == "Fb") m_out.push_back(kBoldOff);
      else if (code == "FI") m_out.push_back(kItalicOn);
      else if (code == "Fi") m_out.push_back(kItalicOff);
    }
    return std::move(m_out);
  }

 private:
  // Keeps the depth of bold and italic spans, marking where one begins or ends.
  void Count(Style style, int change) {
    // A mark is written only when the depth leaves zero or returns to it.
    // "<b><strong>x</strong></b>" takes the bold depth through 1, 2, 1, 0 and so writes one mark
    // on and one off.
    int& depth = style == Style::kBold ? m_bold : m_italic;
    const bool was = depth > 0;
    depth += change;
    if (was != (depth > 0)) {
      const bool on = depth > 0;
      m_out.push_back(style == Style::kBold ? (on ? kBoldOn : kBoldOff) : (on ? kItalicOn : kItalicOff));
    }
  }

  bool m_indentItems;
  std::vector<std::pair<std::string_view, Style>> m_styles;  // open styled elements
  int m_bold = 0;
  int m_italic = 0;
  std::u32string m_out;
};

bool IsBlank(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The script's whitespace rules over the marked text: blanks collapse, go
// around paragraph breaks, empty paragraphs go, and an indent mark becomes
// two blanks at the start of its paragraph.
std::vector<std::u32string> Paragraphs(const std::u32string& marked) {
  std::u32string s;
  for (char32_t c : marked) {
    if (IsBlank(c)) {
      if (!s.empty() && s.back() == ' ') continue;
      s.push_back(' ');
    } else {
      s.push_back(c);
    }
  }
  // Split at the breaks; a paragraph's indent mark may follow its break.
  std::vector<std::u32string> paragraphs;
  std::u32string current;
  bool indented = false;
  const auto flush = [&] {
    const size_t first = current.find_first_not_of(U' ');
    // Trimming comes before the two indent blanks are added, so two blanks at the start can mean
    // nothing but an indent, which Runs depends on.
    if (first != std::u32string::npos) {
      const size_t last = current.find_last_not_of(U' ');
      std::u32string text = current.substr(first, last - first + 1);
      paragraphs.push_back((indented ? U"  " : U"") + text);
    }
    current.clear();
    indented = false;
  };
  for (char32_t c : s) {
    if (c == kParagraph) {
      // An empty paragraph merges with the next, keeping its indent.
      const bool empty = current.find_first_not_of(U' ') == std::u32string::npos;
      // For "<item><p>text" the marks are break, indent, break; the second break clears only
      // blanks, so the text is still indented.
      if (!empty) flush();
      else current.clear();
    } else if (c == kIndent) {
      indented = true;
    } else {
      current.push_back(c);
    }
  }
  // The last paragraph has no break after it and would be lost without this call.
  flush();
  return paragraphs;
}

// A paragraph with style marks into runs.
EntryParagraph Runs(const std::u32string& text) {
  EntryParagraph paragraph;
  size_t start = 0;
  if (text.compare(0, 2, U"  ") == 0) {
    paragraph.indented = true;
    start = 2;
  }
  bool bold = false, italic = false;
  EntryRun run;
  const auto flush = [&] {
    // Marks with no text between them, such as bold on followed at once by italic on, make no run.
    if (!run.text.empty()) paragraph.runs.push_back(run);
    run = EntryRun{{}, bold, italic};
  };
  for (size_t i = start; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (IsStyleMark(c)) {
      flush();
      if (c == kBoldOn) bold = true;
      else if (c == kBoldOff) bold = false;
      else if (c == kItalicOn) italic = true;
      else italic = false;
      // The flush above started the new run with the styles from before this mark, so they must be
      // set again.
      run.bold = bold;
      run.italic = italic;
      continue;
    }
    AppendUtf8(run.text, c);
  }
  flush();
  return paragraph;
}

// Removes what an escaped "&gt;" or "&lt;" of the source left ("&amp;gt;").
void RemoveStrayEntities(std::u32string& s) {
  for (std::u32string_view e : {std::u32string_view(U"&gt;"), std::u32string_view(U"&lt;")}) {
    // After an erase the following text moves up to the same index, so searching on from there
    // also finds a copy that stood directly behind.
    for (size_t at = s.find(e); at != std::u32string::npos; at = s.find(e, at)) s.erase(at, e.size());
  }
}

}  // namespace

EntryText ConvertEntryMarkup(std::string_view raw, SourceMarkup markup, bool indentItems) {
  MarkedEntry entry(indentItems);
  std::u32string marked;
  // Plain text bypasses both tag readers; every markup other than GBF and plain is read as XML.
  if (markup == SourceMarkup::kGbf) marked = entry.ReadGbf(raw);
  else if (markup == SourceMarkup::kPlain) marked = CleanSourceText(raw);
  else marked = entry.ReadXml(raw);
  RemoveStrayEntities(marked);
  EntryText text;
  for (const std::u32string& paragraph : Paragraphs(marked)) {
    EntryParagraph runs = Runs(paragraph);
    // Blanks at a paragraph's edges inside its first or last run go.
    if (!runs.runs.empty()) {
      // The earlier trim stops at a style mark, so a bold " word" still has its blank here. A run
      // of blanks alone becomes empty: the first erase then gets npos as its length, and in the
      // second npos + 1 wraps to 0.
      std::string& first = runs.runs.front().text;
      first.erase(0, first.find_first_not_of(' '));
      std::string& last = runs.runs.back().text;
      last.erase(last.find_last_not_of(' ') + 1);
    }
    // This must follow the trimming, which can empty a run; a paragraph left without runs is not
    // added.
    std::erase_if(runs.runs, [](const EntryRun& r) { return r.text.empty(); });
    if (!runs.runs.empty()) text.push_back(std::move(runs));
  }
  return text;
}

std::vector<std::string> EntryLines(const EntryText& text) {
  std::vector<std::string> lines;
  for (const EntryParagraph& paragraph : text) {
    std::string line = paragraph.indented ? "  " : "";
    for (const EntryRun& run : paragraph.runs) line += run.text;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace vbl
