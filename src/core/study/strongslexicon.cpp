/*
 * Matches library books and their topics to Strong's numbers and pulls a short summary out of an
 * entry's plain text. Topics are compared in canonical form, so zero padding or a missing letter
 * does not matter. The summary drops a leading number line, then fills its fields from labelled
 * lines, or falls back to the first and last lines when no label is found.
 */
#include "core/study/strongslexicon.h"

#include <cctype>

#include "core/library/bookname.h"
#include "core/study/strongsnumber.h"

namespace vbl {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The lines are views into `text`, trimmed and with blank ones left out, so lines[0] is the first
// line with content; `text` must outlive them.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trimmed(text.substr(start, end - start));
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The first sense of a meaning: up to its first ";" (not inside brackets),
// at most about 80 bytes, cut at a blank.
std::string FirstSense(std::string_view meaning) {
  // Bracket depth keeps a ";" inside brackets from ending the sense: "love (a; b); feast" gives
  // "love (a; b)".
  int depth = 0;
  size_t end = meaning.size();
  for (size_t i = 0; i < meaning.size(); ++i) {
    if (meaning[i] == '(') ++depth;
    if (meaning[i] == ')' && depth > 0) --depth;
    // A ":--" outside brackets ends the sense just as ";" does.
    if (depth == 0 && (meaning[i] == ';' || meaning.substr(i, 3) == ":--")) {
      end = i;
      break;
    }
  }
  std::string_view sense = Trimmed(meaning.substr(0, end));
  constexpr size_t kLongest = 80;
  if (sense.size() > kLongest) {
    // The search starts at index 80 and goes back, so at most 80 bytes stay before the " ..."
    // mark.
    const size_t blank = sense.rfind(' ', kLongest);
    return std::string(sense.substr(0, blank == std::string_view::npos ? kLongest : blank)) + " ...";
  }
  return std::string(sense);
}

// "G0026", "H430", "00026": a topic that is a number.
bool IsNumberTopic(std::string_view line) {
  if (!line.empty() && (line[0] == 'G' || line[0] == 'H')) line.remove_prefix(1);
  if (line.empty()) return false;
  for (const char c : line) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool IsStrongsLexicon(std::string_view title, char letter) {
  const std::string name = LettersAndDigits(title);
  const std::string language = letter == 'G' ? "greek" : "hebrew";
  // The long name may be followed by more, as in "strongsgreekdictionary", but the short one must
  // match whole.
  return name.rfind("strongs" + language, 0) == 0 || name == (letter == 'G' ? "sgre" : "sheb");
}

std::optional<int> FindLexiconTopic(const std::vector<std::string>& topics, std::string_view canonical) {
  for (size_t i = 0; i < topics.size(); ++i) {
    std::string_view topic = Trimmed(topics[i]);
    const size_t blank = topic.find(' ');
    if (blank != std::string_view::npos) topic = topic.substr(0, blank);
    if (topic.empty()) continue;
    std::string written(topic);
    // A bare number takes the letter sought: for "G26", the topic "00026" becomes "G00026" and
    // then "G26". `canonical` must not be empty.
    if (std::isdigit(static_cast<unsigned char>(written[0]))) written.insert(0, 1, canonical[0]);
    const std::optional<std::string> number = CanonicalStrongsNumber(written);
    if (number && *number == canonical) return int(i);
  }
  return std::nullopt;
}

LexiconSummary SummariseLexiconEntry(std::string_view plainText) {
  std::vector<std::string_view> lines = Lines(plainText);
  LexiconSummary summary;
  // The topic's own line ("G0026", "00026") comes first.
  if (!lines.empty() && IsNumberTopic(lines[0])) lines.erase(lines.begin());
  if (lines.empty()) return summary;
  bool labelled = false;
  for (const std::string_view line : lines) {
    for (const auto& [label, field] : {std::pair{std::string_view("Transliteration:"), &summary.transliteration},
                                      std::pair{std::string_view("Pronunciation:"), &summary.pronunciation},
                                      std::pair{std::string_view("Meaning:"), &summary.gloss}}) {
      if (line.rfind(label, 0) == 0) {
        *field = std::string(Trimmed(line.substr(label.size())));
        labelled = true;
      }
    }
  }
  if (labelled) {
    // The lemma has no label of its own; it is the first line left after the number line.
    summary.lemma = std::string(lines[0]);
    summary.gloss = FirstSense(summary.gloss);
    return summary;
  }
  // An entry as SWORD's lexicons write it: the lemma first, the definition after.
  const size_t blank = lines[0].find(' ');
  // Without a blank, substr takes the whole line as the lemma.
  summary.lemma = std::string(lines[0].substr(0, blank));
  if (lines.size() > 1) summary.gloss = FirstSense(lines.back());
  return summary;
}

}  // namespace vbl
