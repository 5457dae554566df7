/*
 * Turns RTF bytes into paragraphs of formatted runs in one pass from left to right, or splits the
 * input into lines when it is not RTF. Each '{' pushes a copy of the current group state and each
 * '}' drops it, so formatting and destination end with their group. Control words change the top
 * state, while decoded bytes go through one function that sends them to the text, the font table,
 * the colour table or nowhere. A run's font and colour are looked up when the run starts, so the
 * tables must come before the text that uses them. A paragraph takes its indents and alignment
 * only when it ends.
 */
#include "core/rtf/rtfreader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/base/textcodec.h"
#include "core/base/utf8.h"

namespace vbl {
namespace {

// RTF limits control words to 32 letters; longer ones are read whole but
// compared by their first 32.
constexpr size_t kMaxWordLength = 32;
// Numbers saturate here, so any run of digits is read in one pass and no
// arithmetic on it overflows.
constexpr int64_t kParameterLimit = 1'000'000'000;
// Bounds of the values the model carries (the largest Word accepts).
constexpr int kMaxSize = 3276;     // half-points
// An inch is 1440 twips, so 22 * 1440 = 31680. Negative indents are held to the same distance.
constexpr int kMaxIndent = 31680;  // twips, 22 inches

// Where the bytes of a group go. Under kSkip the braces and control words are still parsed, so
// that nested groups balance and the end of the skipped group is found.
enum class Destination { kText, kFontTable, kColourTable, kSkip };

// Several spellings may share one value, as \par, \sect and \page do. ControlWord handles kBinary
// itself; DoWord handles the others, those up to kBlue in whatever destination and the rest only
// in text.
enum class Word {
  kDefaultFont, kFontTable, kColourTable, kSkipDestination,
  kFont, kRed, kGreen, kBlue,
  kBold, kItalic, kUnderline, kUnderlineNone, kPlain, kColour, kSize,
  kPar, kLine, kTab,
  kPard, kLeftIndent, kRightIndent, kFirstIndent,
  kAlignLeft, kAlignCentre, kAlignRight, kAlignJustify, kRightToLeft, kLeftToRight,
  kUnicode, kUnicodeSkip, kBinary, kCharacter,
};

struct WordInfo {
  Word word;
  char32_t character = 0;  // for kCharacter
};

// Built on the first call and kept. The keys view string literals, so they stay valid, and the
// lookup is case-sensitive.
const std::unordered_map<std::string_view, WordInfo>& Words() {
  static const std::unordered_map<std::string_view, WordInfo> kWords = {
      {"deff", {Word::kDefaultFont}},
      {"fonttbl", {Word::kFontTable}},
      {"colortbl", {Word::kColourTable}},
      // Destinations whose content is not document text.
      {"stylesheet", {Word::kSkipDestination}},
      {"info", {Word::kSkipDestination}},
      {"pict", {Word::kSkipDestination}},
      {"object", {Word::kSkipDestination}},
      {"header", {Word::kSkipDestination}},
      {"headerl", {Word::kSkipDestination}},
      {"headerr", {Word::kSkipDestination}},
      {"headerf", {Word::kSkipDestination}},
      {"footer", {Word::kSkipDestination}},
      {"footerl", {Word::kSkipDestination}},
      {"footerr", {Word::kSkipDestination}},
      {"footerf", {Word::kSkipDestination}},
      {"footnote", {Word::kSkipDestination}},
      {"annotation", {Word::kSkipDestination}},
      {"fldinst", {Word::kSkipDestination}},
      {"xe", {Word::kSkipDestination}},
      {"tc", {Word::kSkipDestination}},
      {"listtable", {Word::kSkipDestination}},
      {"listoverridetable", {Word::kSkipDestination}},
      {"revtbl", {Word::kSkipDestination}},
      {"rsidtbl", {Word::kSkipDestination}},
      {"filetbl", {Word::kSkipDestination}},
      {"themedata", {Word::kSkipDestination}},
      {"colorschememapping", {Word::kSkipDestination}},
      {"datastore", {Word::kSkipDestination}},
      {"latentstyles", {Word::kSkipDestination}},
      {"pntext", {Word::kSkipDestination}},
      {"f", {Word::kFont}},
      {"red", {Word::kRed}},
      {"green", {Word::kGreen}},
      {"blue", {Word::kBlue}},
      {"b", {Word::kBold}},
      {"i", {Word::kItalic}},
      {"ul", {Word::kUnderline}},
      {"uld", {Word::kUnderline}},
      {"uldb", {Word::kUnderline}},
      {"uldash", {Word::kUnderline}},
      {"ulw", {Word::kUnderline}},
      {"ulwave", {Word::kUnderline}},
      {"ulth", {Word::kUnderline}},
      {"ulnone", {Word::kUnderlineNone}},
      {"plain", {Word::kPlain}},
      {"cf", {Word::kColour}},
      {"fs", {Word::kSize}},
      {"par", {Word::kPar}},
      {"sect", {Word::kPar}},
      {"page", {Word::kPar}},
      {"line", {Word::kLine}},
      {"tab", {Word::kTab}},
      {"pard", {Word::kPard}},
      {"li", {Word::kLeftIndent}},
      {"ri", {Word::kRightIndent}},
      {"fi", {Word::kFirstIndent}},
      {"ql", {Word::kAlignLeft}},
      {"qc", {Word::kAlignCentre}},
      {"qr", {Word::kAlignRight}},
      {"qj", {Word::kAlignJustify}},
      {"rtlpar", {Word::kRightToLeft}},
      {"ltrpar", {Word::kLeftToRight}},
      {"u", {Word::kUnicode}},
      {"uc", {Word::kUnicodeSkip}},
      {"bin", {Word::kBinary}},
      {"emdash", {Word::kCharacter, 0x2014}},
      {"endash", {Word::kCharacter, 0x2013}},
      {"bullet", {Word::kCharacter, 0x2022}},
      {"lquote", {Word::kCharacter, 0x2018}},
      {"rquote", {Word::kCharacter, 0x2019}},
      {"ldblquote", {Word::kCharacter, 0x201C}},
      {"rdblquote", {Word::kCharacter, 0x201D}},
      {"emspace", {Word::kCharacter, 0x2003}},
      {"enspace", {Word::kCharacter, 0x2002}},
  };
  return kWords;
}

// Kept in the group state, apart from the open RtfParagraph, because the values in effect at the
// paragraph's end hold for all of it: a \qc just before \par still centres the text already read.
struct ParagraphFormat {
  int leftIndent = 0;
  int firstLineIndent = 0;
  int rightIndent = 0;
  RtfAlignment alignment = RtfAlignment::kLeft;
  bool rightToLeft = false;
};

// What a '{' saves and the matching '}' restores.
struct GroupState {
  // Inherited by inner groups, so everything nested in a skipped group is skipped too, until its
  // '}' brings back the outer state.
  Destination destination = Destination::kText;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  // An index into the colour table, not yet checked against its size; Resolve does that.
  int colour = 0;
  int size = 0;
  int font = -1;  // -1: the document's default font
  ParagraphFormat paragraph;
  int unicodeSkip = 1;
};

// The character state a run was made from; a byte joins the last run when
// its state is the same, so names and colours are resolved once per run.
struct RunKey {
  bool bold;
  bool italic;
  bool underline;
  int colour;
  int size;
  int font;
  bool operator==(const RunKey&) const = default;
};

// Gives Character something to write for whatever the code page lacks: both dashes become '-', and
// a character not listed, such as the em space 0x2003, becomes a blank.
char AsciiFallback(char32_t c) {
  switch (c) {
    case 0x2013:
    case 0x2014:
      return '-';
    case 0x2022:
      return '*';
    case 0x2018:
    case 0x2019:
      return '\'';
    case 0x201C:
    case 0x201D:
      return '"';
    default:
      return ' ';
  }
}

int Clamp(int value, int low, int high) { return std::min(std::max(value, low), high); }

// Compares ASCII ranges itself, so neither the locale nor a byte above 0x7F can lengthen a control
// word.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 0 to 15, or -1 when `c` is no hex digit; callers test for -1 before they step past the
// character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void ApplyFormat(RtfParagraph& paragraph, const ParagraphFormat& format) {
  paragraph.leftIndent = format.leftIndent;
  paragraph.firstLineIndent = format.firstLineIndent;
  paragraph.rightIndent = format.rightIndent;
  paragraph.alignment = format.alignment;
  paragraph.rightToLeft = format.rightToLeft;
}

// Good for one Run, which moves the document out. It keeps a view of the input and a reference to
// the code page, so both must outlive it.
class Parser final {
 public:
  Parser(std::string_view in, const CodePage& codePage, bool utf8)
      : m_in(in), m_codePage(codePage), m_utf8(utf8) {}
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;

  RtfDocument Run() {
    // This state stays at the bottom of the stack, so State() is valid before the first '{' and
    // after the last '}'.
    m_stack.emplace_back();  // outside every group
    while (m_pos < m_in.size() && !m_done) Step();
    // Once the document's group has closed, State() is the default state outside it, so the format
    // saved by CloseGroup is used. Input cut off before that '}' has none saved and takes the
    // format of the innermost open group.
    const ParagraphFormat last = m_finalFormat.value_or(State().paragraph);
    ApplyFormat(m_paragraph, last);
    m_document.paragraphs.push_back(std::move(m_paragraph));
    // Has to wait until the runs are complete: bytes are added one at a time, and a character of
    // several bytes is malformed until its last one is in.
    if (m_utf8) RepairDocument(m_document);
    return std::move(m_document);
  }

 private:
  // The reference holds only until the stack next grows or shrinks.
  GroupState& State() { return m_stack.back(); }

  // Takes at least one byte on each call, which is what makes the loop in Run end.
  void Step() {
    const char c = m_in[m_pos++];
    switch (c) {
      case '{':
        m_skip = 0;
        m_ignorable = false;
        m_stack.push_back(GroupState(State()));
        return;
      case '}':
        m_skip = 0;
        m_ignorable = false;
        CloseGroup();
        return;
      case '\\':
        Control();
        return;
      // Line ends in the source are only layout. They return before the skip count and the \* flag
      // are touched, so a line break there changes neither.
      case '\r':
      case '\n':
      case '\0':
        return;
      default:
        m_ignorable = false;
        if (m_skip > 0) {
          --m_skip;
          return;
        }
        Byte(uint8_t(c));
    }
  }

  void CloseGroup() {
    // A surplus '}' is ignored, because the bottom state must stay.
    if (m_stack.size() <= 1) return;
    // Stores a name that the '}' ends without a ';'. After a ';' the name is already empty and
    // nothing more happens.
    if (State().destination == Destination::kFontTable) CommitFont();
    if (m_stack.size() == 2) {
      // The document's own group closes: it ends here, with the paragraph
      // format in effect inside it; anything after it is not read.
      m_finalFormat = State().paragraph;
      m_done = true;
    }
    m_stack.pop_back();
  }

  // After a backslash: a control word, a control symbol or a \'hh byte.
  void Control() {
    if (m_pos >= m_in.size()) return;
    const char c = m_in[m_pos];
    if (IsLetter(c)) {
      ControlWord();
      return;
    }
    ++m_pos;
    if (c == '\'') {
      // \'e9 gives 14 * 16 + 9 = 233. When a digit is not hex the escape yields nothing, and the
      // offending character stays in the input to be read next.
      const int high = m_pos < m_in.size() ? HexValue(m_in[m_pos]) : -1;
      if (high < 0) return;
      ++m_pos;
      const int low = m_pos < m_in.size() ? HexValue(m_in[m_pos]) : -1;
      if (low < 0) return;
      ++m_pos;
      // The whole escape counts as one fallback character, so it is tested only after both digits
      // are consumed; otherwise they would show up as text.
      if (SkipFallback()) return;
      PageByte(uint8_t(high * 16 + low));
      return;
    }
    if (c == '*') {
      m_ignorable = true;
      return;
    }
    if (SkipFallback()) return;
    switch (c) {
      case '{':
      case '}':
      case '\\':
        Byte(uint8_t(c));
        return;
      case '~':
        Character(0xA0);
        return;
      case '_':
        Byte('-');
        return;
      case '\r':
      case '\n':
        // A backslash before a line end means \par. Of a CR LF pair only the CR is taken here;
        // Step then drops the LF, so one paragraph ends, not two.
        EndParagraph();
        return;
      default:
        return;  // \- optional hyphen, \| \: and unknown symbols
    }
  }

  // Reads the word, its number and its delimiter before deciding anything, so an ignored word
  // leaves no trace. "\fs24 Text" gives the word "fs" and the parameter 24, with "Text" next in
  // the input.
  void ControlWord() {
    const size_t start = m_pos;
    while (m_pos < m_in.size() && IsLetter(m_in[m_pos])) ++m_pos;
    const std::string_view word = m_in.substr(start, std::min(m_pos - start, kMaxWordLength));
    bool negative = false;
    // The hyphen is a sign only when a digit follows; in "\b-x" it is text.
    if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && IsDigit(m_in[m_pos + 1])) {
      negative = true;
      ++m_pos;
    }
    bool hasParameter = false;
    int64_t value = 0;
    while (m_pos < m_in.size() && IsDigit(m_in[m_pos])) {
      hasParameter = true;
      value = std::min(value * 10 + (m_in[m_pos] - '0'), kParameterLimit);
      ++m_pos;
    }
    // Only one blank belongs to the control word; a second one is text.
    if (m_pos < m_in.size() && m_in[m_pos] == ' ') ++m_pos;
    const int parameter = int(negative ? -value : value);

    // Taken and cleared at once, so \* affects just the word that follows it.
    const bool ignorable = m_ignorable;
    m_ignorable = false;
    const auto found = Words().find(word);
    // Comes before the fallback and \* tests because the data may contain braces and backslashes,
    // which must not be parsed in either case.
    if (found != Words().end() && found->second.word == Word::kBinary) {
      // Binary data is skipped whatever the destination.
      if (hasParameter && parameter > 0) {
        // A length beyond the end of the input is cut to what is left, so m_pos never passes the
        // size.
        m_pos += std::min(size_t(parameter), m_in.size() - m_pos);
      }
      return;
    }
    // A control word inside a fallback counts as one character and is not carried out.
    if (SkipFallback()) return;
    // Tested before the table result is used, so even a listed word after \* turns the rest of its
    // group into skipped content.
    if (ignorable) {
      State().destination = Destination::kSkip;
      return;
    }
    if (found == Words().end()) return;
    DoWord(found->second, hasParameter, parameter);
  }

  // A missing number arrives as parameter 0 with `hasParameter` false. Words that build the tables
  // or switch destination are handled first, the others only where text is read.
  void DoWord(const WordInfo& info, bool hasParameter, int parameter) {
    GroupState& state = State();
    // A flag word turns on without a number and off with 0.
    const bool on = !hasParameter || parameter != 0;
    switch (info.word) {
      case Word::kDefaultFont:
        m_defaultFont = parameter;
        return;
      case Word::kFontTable:
        state.destination = Destination::kFontTable;
        return;
      case Word::kColourTable:
        state.destination = Destination::kColourTable;
        return;
      case Word::kSkipDestination:
        state.destination = Destination::kSkip;
        return;
      case Word::kRed:
      case Word::kGreen:
      case Word::kBlue:
        if (state.destination == Destination::kColourTable) {
          const auto component = uint8_t(Clamp(parameter, 0, 255));
          if (info.word == Word::kRed) m_colourEntry.red = component;
          if (info.word == Word::kGreen) m_colourEntry.green = component;
          if (info.word == Word::kBlue) m_colourEntry.blue = component;
          // Tells black from "auto": "\red0\green0\blue0;" is a black entry, a bare ";" one
          // without a colour.
          m_colourEntrySet = true;
        }
        return;
      case Word::kFont:
        if (state.destination == Destination::kFontTable) {
          // Must run before m_fontEntry changes, so that a name not ended by ';' is stored under
          // its own number.
          CommitFont();
          m_fontEntry = parameter;
        } else {
          state.font = parameter;
        }
        return;
      default:
        break;
    }
    // Keeps formatting, breaks and characters named inside a table or a skipped group out of the
    // document.
    if (state.destination != Destination::kText) return;
    switch (info.word) {
      case Word::kBold:
        state.bold = on;
        return;
      case Word::kItalic:
        state.italic = on;
        return;
      case Word::kUnderline:
        state.underline = on;
        return;
      case Word::kUnderlineNone:
        state.underline = false;
        return;
      case Word::kPlain:
        state.bold = state.italic = state.underline = false;
        state.colour = 0;
        state.size = 0;
        state.font = -1;
        return;
      case Word::kColour:
        state.colour = parameter;
        return;
      case Word::kSize:
        state.size = Clamp(parameter, 0, kMaxSize);
        return;
      case Word::kPar:
        EndParagraph();
        return;
      case Word::kLine:
        Byte('\n');
        return;
      case Word::kTab:
        Byte('\t');
        return;
      case Word::kPard:
        // Resets the direction along with the indents and alignment, so \rtlpar has to come after
        // \pard.
        state.paragraph = ParagraphFormat{};
        return;
      case Word::kLeftIndent:
        state.paragraph.leftIndent = Clamp(parameter, -kMaxIndent, kMaxIndent);
        return;
      case Word::kRightIndent:
        state.paragraph.rightIndent = Clamp(parameter, -kMaxIndent, kMaxIndent);
        return;
      case Word::kFirstIndent:
        state.paragraph.firstLineIndent = Clamp(parameter, -kMaxIndent, kMaxIndent);
        return;
      case Word::kAlignLeft:
        state.paragraph.alignment = RtfAlignment::kLeft;
        return;
      case Word::kAlignCentre:
        state.paragraph.alignment = RtfAlignment::kCentre;
        return;
      case Word::kAlignRight:
        state.paragraph.alignment = RtfAlignment::kRight;
        return;
      case Word::kAlignJustify:
        state.paragraph.alignment = RtfAlignment::kJustify;
        return;
      case Word::kRightToLeft:
        state.paragraph.rightToLeft = true;
        return;
      case Word::kLeftToRight:
        state.paragraph.rightToLeft = false;
        return;
      case Word::kUnicode:
        Unicode(parameter);
        return;
      case Word::kUnicodeSkip:
        state.unicodeSkip = Clamp(parameter, 0, 16);
        return;
      case Word::kCharacter:
        Character(info.character);
        return;
      default:
        return;
    }
  }

  // \uN: the character as a byte of the code page, its fallback skipped; a
  // character the code page lacks leaves the fallback to stand for it.
  void Unicode(int parameter) {
    int64_t code = parameter;
    if (code < 0) code += 65536;  // RTF writes 16-bit values signed
    if (m_utf8) {
      // Set before the surrogate test, so the fallback after the first half is dropped as well and
      // does not land between the halves.
      m_skip = State().unicodeSkip;
      // A character beyond U+FFFF comes as two \uN, high then low surrogate.
      if (code >= 0xD800 && code <= 0xDBFF) {
        m_highSurrogate = char32_t(code);
        return;
      }
      char32_t c = char32_t(code);
      if (code >= 0xDC00 && code <= 0xDFFF) {
        // 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low half with no
        // high one before it becomes U+FFFD.
        c = m_highSurrogate != 0 ? 0x10000 + ((m_highSurrogate - 0xD800) << 10) + (c - 0xDC00) : U'\uFFFD';
      }
      // Forgets a high half that was not followed by a low one, so it cannot pair with a later
      // character.
      m_highSurrogate = 0;
      if (c != 0) AppendCharacter(c);
      return;
    }
    const int byte = code > 0 ? m_codePage.FromUnicode(char32_t(code)) : -1;
    const int fallback = State().unicodeSkip;
    if (byte > 0) {
      Byte(uint8_t(byte));
      m_skip = fallback;
    } else if (fallback == 0) {
      Byte('?');
    }
  }

  // A named character (\emdash, \~ ...): its byte, or the nearest ASCII
  // where the code page lacks it.
  void Character(char32_t c) {
    if (m_utf8) {
      AppendCharacter(c);
      return;
    }
    const int byte = m_codePage.FromUnicode(c);
    Byte(byte > 0 ? uint8_t(byte) : uint8_t(AsciiFallback(c)));
  }

  // True (and one fewer to skip) while the fallback of a \uN is read.
  bool SkipFallback() {
    // Callers ask once per escape or control word, after reading it whole; Step does the counting
    // for plain bytes.
    if (m_skip <= 0) return false;
    --m_skip;
    return true;
  }

  // A byte of the code page (\'hh): itself, or its character in a UTF-8
  // document.
  void PageByte(uint8_t byte) {
    // Below 0x80 the byte is taken as ASCII, which UTF-8 writes the same way; a higher one would
    // be malformed UTF-8 by itself.
    if (m_utf8 && byte >= 0x80) {
      AppendCharacter(m_codePage.ToUnicode(byte));
    } else {
      Byte(byte);
    }
  }

  // The UTF-8 bytes of `c`, where the destination takes them.
  void AppendCharacter(char32_t c) {
    std::string bytes;
    AppendUtf8(bytes, c);
    // The group state does not change between these bytes, so a character is never split over two
    // runs.
    for (char b : bytes) Byte(uint8_t(b));
  }

  // Each run is repaired by itself: bytes of one character that a format change has parted are
  // malformed in both runs.
  static void RepairDocument(RtfDocument& document) {
    document.encoding = TextEncoding::kUtf8;
    for (RtfParagraph& paragraph : document.paragraphs) {
      for (RtfRun& run : paragraph.runs) {
        if (!IsValidUtf8(run.text)) run.text = RepairUtf8(run.text);
        if (!IsValidUtf8(run.format.fontName)) run.format.fontName = RepairUtf8(run.format.fontName);
      }
    }
  }

  // Does not look at m_skip; the callers have dealt with the fallback by then.
  void Byte(uint8_t byte) {
    switch (State().destination) {
      case Destination::kText:
        // Keeps zero bytes, which \'00 can produce, out of the text.
        if (byte != 0) Text(char(byte));
        return;
      case Destination::kFontTable:
        if (byte == ';') {
          CommitFont();
        } else if (byte != 0) {
          m_fontName += char(byte);
        }
        return;
      case Destination::kColourTable:
        if (byte == ';') {
          // Each ';' adds one entry, so its position is the N of \cfN: ";\red255\green0\blue0;"
          // makes 0 "auto" and 1 red.
          m_colours.push_back(m_colourEntrySet ? std::optional(m_colourEntry) : std::nullopt);
          m_colourEntry = {};
          m_colourEntrySet = false;
        }
        return;
      case Destination::kSkip:
        return;
    }
  }

  // A run is made only when there is a byte to put in it, so format changes with no text between
  // them leave no empty runs.
  void Text(char c) {
    const GroupState& state = State();
    const RunKey key{state.bold, state.italic, state.underline, state.colour, state.size, state.font};
    // The emptiness test comes first because m_lastKey outlives the paragraph: the first byte of a
    // new one needs a run even when the format has not changed.
    if (m_paragraph.runs.empty() || !(key == m_lastKey)) {
      m_paragraph.runs.push_back(RtfRun{Resolve(state), {}});
      m_lastKey = key;
    }
    m_paragraph.runs.back().text += c;
  }

  // An index outside the colour table, or a font number the table lacks, leaves the field unset
  // rather than failing.
  RtfCharFormat Resolve(const GroupState& state) const {
    RtfCharFormat format;
    format.bold = state.bold;
    format.italic = state.italic;
    format.underline = state.underline;
    format.size = state.size;
    if (state.colour >= 0 && size_t(state.colour) < m_colours.size()) {
      format.colour = m_colours[size_t(state.colour)];
    }
    const int font = state.font >= 0 ? state.font : m_defaultFont;
    if (const auto found = m_fonts.find(font); found != m_fonts.end()) {
      format.fontName = found->second;
    }
    return format;
  }

  // Stores nothing for an empty name or before any \fN, and a number defined twice keeps its last
  // name. Calling it again straight away has no effect.
  void CommitFont() {
    while (!m_fontName.empty() && m_fontName.back() == ' ') m_fontName.pop_back();
    if (!m_fontName.empty() && m_fontEntry >= 0) m_fonts[m_fontEntry] = m_fontName;
    m_fontName.clear();
  }

  void EndParagraph() {
    // \par is already held back by DoWord, but Control calls this directly for a backslash at a
    // line end, in whatever destination.
    if (State().destination != Destination::kText) return;
    ApplyFormat(m_paragraph, State().paragraph);
    m_document.paragraphs.push_back(std::move(m_paragraph));
    // A moved-from paragraph has no dependable content, so a fresh one is assigned.
    m_paragraph = RtfParagraph{};
  }

  std::string_view m_in;
  size_t m_pos = 0;
  const CodePage& m_codePage;
  const bool m_utf8;             // the input's bytes and the document are UTF-8
  char32_t m_highSurrogate = 0;  // the first half of a \uN pair
  bool m_done = false;
  std::vector<GroupState> m_stack;
  bool m_ignorable = false;  // a \* was read: the next control word's group is skipped
  int m_skip = 0;            // fallback characters of a \uN still to skip

  std::map<int, std::string> m_fonts;
  int m_defaultFont = -1;
  int m_fontEntry = -1;  // the font table entry being read
  std::string m_fontName;
  std::vector<std::optional<RtfColour>> m_colours;  // an entry without components is "auto"
  RtfColour m_colourEntry;
  bool m_colourEntrySet = false;

  RtfDocument m_document;
  RtfParagraph m_paragraph;  // the open paragraph, not yet in m_document
  // Meaningful only while m_paragraph has runs.
  RunKey m_lastKey{};
  // Set when the document's own group closes; empty while that group is still open.
  std::optional<ParagraphFormat> m_finalFormat;
};

// The prefix must match in exact case. Blanks, tabs and line ends may come before it; another
// leading byte makes the input plain text.
bool IsRtf(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' ||
                              bytes[i] == '\n')) {
    ++i;
  }
  return bytes.substr(i).starts_with("{\\rtf");
}

// Gives each non-empty line one run in the default format, and an empty line no runs. "a\r\nb\n"
// becomes three paragraphs: "a", "b" and an empty one.
RtfDocument ReadPlain(std::string_view text) {
  // Without a zero byte find returns npos, and substr then keeps the whole text.
  text = text.substr(0, text.find('\0'));
  RtfDocument document;
  RtfParagraph paragraph;
  auto end = [&] {
    document.paragraphs.push_back(std::move(paragraph));
    paragraph = RtfParagraph{};
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF is one line end; a CR or an LF alone is one too.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      end();
      continue;
    }
    if (paragraph.runs.empty()) paragraph.runs.emplace_back();
    paragraph.runs.back().text += c;
  }
  // Closes the text after the last line end, so even empty input yields one paragraph.
  end();
  return document;
}

}  // namespace

// Makes a new Parser for each call, so no fonts, colours or state carry over from one document to
// the next.
RtfDocument RtfReader::Read(std::string_view rtf) const {
  const bool utf8 = m_encoding == TextEncoding::kUtf8;
  if (!IsRtf(rtf)) {
    RtfDocument document = ReadPlain(rtf);
    if (utf8) {
      document.encoding = TextEncoding::kUtf8;
      for (RtfParagraph& paragraph : document.paragraphs) {
        // Splitting into lines first does no harm to characters, since CR and LF never occur
        // inside a multi-byte UTF-8 sequence.
        for (RtfRun& run : paragraph.runs) run.text = RepairUtf8(run.text);
      }
    }
    return document;
  }
  return Parser(rtf, m_codePage, utf8).Run();
}

}  // namespace vbl
