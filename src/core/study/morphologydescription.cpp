/*
 * Turns blank-separated morphology codes into English by looking their letters up in small tables.
 * DescribeMorphology splits the list and hands each code to DescribeOne, which picks a reader by
 * the prefix before the colon, or tries the three readers in turn when there is no prefix. A
 * reader either accepts a code or returns nothing, and a code without a description appears in the
 * output as it was written. The tables are constant and no state is kept between calls.
 */
#include "core/study/morphologydescription.h"

#include <optional>
#include <utility>
#include <vector>

namespace vbl {
namespace {

using Names = std::vector<std::pair<char, std::string_view>>;

// The match is case-sensitive. An empty name and no name are different answers: "" marks a known
// letter that has nothing to say, such as 'x' in the Hebrew tables, while nullopt means the table
// lacks the letter. The names are string literals, so the views outlive the call.
std::optional<std::string_view> NameOf(const Names& names, char code) {
  for (const auto& [letter, name] : names) {
    if (letter == code) return name;
  }
  return std::nullopt;
}

// Appends the names of `codes`, each read from its table (in order), blank-
// separated; false when a code is not in its table.
bool AppendNames(std::string& out, std::string_view codes, const std::vector<const Names*>& tables) {
  // One letter per table: "NS" against case, number and gender is refused, not read in part.
  if (codes.size() != tables.size()) return false;
  // Collected apart from `out`, which stays as it was when a later letter proves unknown.
  std::string words;
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto name = NameOf(*tables[i], codes[i]);
    if (!name) return false;
    // An empty name adds neither a word nor a blank: "xms" read as person, gender and number gives
    // "masculine singular".
    if (name->empty()) continue;
    if (!words.empty()) words += ' ';
    words += *name;
  }
  out += words;
  return true;
}

// Greek, shared by Robinson's codes and MorphGNT's.
const Names kCase = {{'N', "nominative"}, {'G', "genitive"}, {'D', "dative"}, {'A', "accusative"}, {'V', "vocative"}};
const Names kNumber = {{'S', "singular"}, {'P', "plural"}};
const Names kGender = {{'M', "masculine"}, {'F', "feminine"}, {'N', "neuter"}};
const Names kPerson = {{'1', "first person"}, {'2', "second person"}, {'3', "third person"}};

// ---- Robinson ("V-AAI-3S", "N-NSF", "P-1GS", "ADV") ----

const Names kRobinsonTense = {{'P', "present"}, {'I', "imperfect"}, {'F', "future"}, {'A', "aorist"},
                              {'R', "perfect"}, {'L', "pluperfect"}, {'X', "no tense stated"}};
// 'X' has words here, so an unstated voice is spelled out, whereas the Hebrew 'x' is passed over.
const Names kRobinsonVoice = {{'A', "active"},          {'M', "middle"},
                              {'P', "passive"},         {'E', "middle or passive"},
                              {'D', "middle deponent"}, {'O', "passive deponent"},
                              {'N', "middle or passive deponent"}, {'Q', "impersonal active"},
                              {'X', "no voice stated"}};
// A letter's meaning depends on its place: "PPP" reads "present passive participle", one 'P' from
// each of the three tables.
const Names kRobinsonMood = {{'I', "indicative"}, {'S', "subjunctive"}, {'O', "optative"}, {'M', "imperative"},
                             {'N', "infinitive"}, {'P', "participle"}, {'R', "imperative participle"}};

// Codes matched whole, before any splitting. Reading them by letters would fail: "ADV" has no
// second part, and in "N-PRI" the 'P' is no case.
const std::vector<std::pair<std::string_view, std::string_view>> kRobinsonWords = {
    {"ADV", "adverb"},         {"CONJ", "conjunction"},      {"COND", "conditional particle"},
    {"PRT", "particle"},       {"PREP", "preposition"},      {"INJ", "interjection"},
    {"ARAM", "Aramaic word"},  {"HEB", "Hebrew word"},       {"N-PRI", "proper noun, indeclinable"},
    {"A-NUI", "numeral, indeclinable"}, {"N-LI", "letter, indeclinable"}, {"N-OI", "noun, indeclinable"},
    {"PRT-N", "particle, negative"}, {"PRT-I", "particle, interrogative"}, {"ADV-I", "adverb, interrogative"},
    {"ADV-N", "adverb, negative"}, {"CONJ-N", "conjunction, negative"}, {"ADV-C", "adverb, comparative"},
    {"ADV-S", "adverb, superlative"}, {"COND-K", "conditional particle, contracted"}};

// Keyed by the single letter before the first hyphen. 'V' is absent because DescribeRobinson deals
// with verbs before it looks here.
const Names kRobinsonDeclined = {{'N', "noun"},
                                 {'A', "adjective"},
                                 {'T', "definite article"},
                                 {'P', "personal pronoun"},
                                 {'R', "relative pronoun"},
                                 {'C', "reciprocal pronoun"},
                                 {'D', "demonstrative pronoun"},
                                 {'K', "correlative pronoun"},
                                 {'I', "interrogative pronoun"},
                                 {'X', "indefinite pronoun"},
                                 {'Q', "correlative or interrogative pronoun"},
                                 {'F', "reflexive pronoun"},
                                 {'S', "possessive pronoun"}};

// Asked only for a one-letter part after the parsing, so 'S' does not clash with the singular or
// the possessive pronoun.
const Names kRobinsonSuffix = {{'C', "comparative"}, {'S', "superlative"}};

// Gives at least one part and keeps empty ones: "V--3S" gives "V", "" and "3S". The parts are
// views into `text`, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// "NSF" as "nominative singular feminine"; a leading person digit first.
bool AppendCaseNumberGender(std::string& out, std::string_view codes) {
  // The range test ensures that kPerson has the digit, so the lookup can be dereferenced. "1GS"
  // becomes "first person genitive singular", and a digit alone is accepted too. When a later
  // letter fails, `out` already holds the person, so a caller must discard it on false.
  if (!codes.empty() && codes[0] >= '1' && codes[0] <= '3') {
    out += *NameOf(kPerson, codes[0]);
    codes.remove_prefix(1);
    if (codes.empty()) return true;
    out += ' ';
  }
  // Two letters carry no gender, like the "GS" left over from "1GS".
  if (codes.size() == 2) return AppendNames(out, codes, {&kCase, &kNumber});
  return AppendNames(out, codes, {&kCase, &kNumber, &kGender});
}

std::optional<std::string> DescribeRobinson(std::string_view code) {
  for (const auto& [written, words] : kRobinsonWords) {
    if (code == written) return std::string(words);
  }
  const std::vector<std::string_view> parts = SplitAt(code, '-');
  if (parts.size() < 2 || parts[0].size() != 1) return std::nullopt;
  std::string out;
  if (parts[0] == "V") {
    std::string_view tvm = parts[1];
    out = "verb, ";
    // A leading '2' belongs to the tense: "2AAI" reads "second aorist active indicative". It has
    // to come off first, because the three tables take exactly three letters.
    if (!tvm.empty() && tvm[0] == '2') {
      out += "second ";
      tvm.remove_prefix(1);
    }
    if (!AppendNames(out, tvm, {&kRobinsonTense, &kRobinsonVoice, &kRobinsonMood})) return std::nullopt;
    // "V-AAN", an infinitive, has no third part and ends after the mood.
    if (parts.size() >= 3) {
      const std::string_view rest = parts[2];
      out += ", ";
      // A finite verb gives person and number ("3S"), a participle case, number and gender
      // ("NSM"). The first form needs its own branch: AppendCaseNumberGender would take the digit
      // and then refuse the single "S".
      if (rest.size() == 2 && rest[0] >= '1' && rest[0] <= '3') {
        if (!AppendNames(out, rest, {&kPerson, &kNumber})) return std::nullopt;
      } else if (!AppendCaseNumberGender(out, rest)) {
        return std::nullopt;
      }
    }
    // Later parts are not looked up but kept in parentheses: "V-PAI-3S-ATT" ends in "third person
    // singular (ATT)".
    for (size_t i = 3; i < parts.size(); ++i) out += " (" + std::string(parts[i]) + ")";
    return out;
  }
  const auto part = NameOf(kRobinsonDeclined, parts[0][0]);
  if (!part) return std::nullopt;
  out = std::string(*part) + ", ";
  std::string_view rest = parts[1];
  // "S-1SNSM" gives "possessive pronoun, first person singular possessor, nominative singular
  // masculine". The owner's two characters must be removed here, since AppendCaseNumberGender
  // would take the digit and find four letters for three tables.
  if (parts[0] == "S" && rest.size() >= 2 && rest[0] >= '1' && rest[0] <= '3') {
    // Possessive: the possessor's person and number, then the word's own.
    out += std::string(*NameOf(kPerson, rest[0])) + " ";
    const auto owners = NameOf(kNumber, rest[1]);
    if (!owners) return std::nullopt;
    out += std::string(*owners) + " possessor, ";
    rest.remove_prefix(2);
  }
  if (!AppendCaseNumberGender(out, rest)) return std::nullopt;
  for (size_t i = 2; i < parts.size(); ++i) {
    // "A-NSM-C" ends in ", comparative". A part that is longer or not in the table is kept in
    // parentheses and does not reject the code.
    const auto suffix = parts[i].size() == 1 ? NameOf(kRobinsonSuffix, parts[i][0]) : std::nullopt;
    out += suffix ? ", " + std::string(*suffix) : " (" + std::string(parts[i]) + ")";
  }
  return out;
}

// ---- MorphGNT: part of speech (2) and parsing (8), "V-3AAI-S--" ----

const std::vector<std::pair<std::string_view, std::string_view>> kMorphGntParts = {
    {"A-", "adjective"},       {"C-", "conjunction"},          {"D-", "adverb"},
    {"I-", "interjection"},    {"N-", "noun"},                 {"P-", "preposition"},
    {"RA", "definite article"}, {"RD", "demonstrative pronoun"}, {"RI", "interrogative or indefinite pronoun"},
    {"RP", "personal pronoun"}, {"RR", "relative pronoun"},    {"V-", "verb"},
    {"X-", "particle"}};
// Not interchangeable with the Robinson table: the perfect is 'X' here and 'R' there, and 'X'
// there means that no tense is stated.
const Names kMorphGntTense = {{'P', "present"}, {'I', "imperfect"}, {'F', "future"},
                              {'A', "aorist"},  {'X', "perfect"},   {'Y', "pluperfect"}};
const Names kMorphGntVoice = {{'A', "active"}, {'M', "middle"}, {'P', "passive"}};
// The imperative is 'D' here but 'M' in Robinson's codes.
const Names kMorphGntMood = {{'I', "indicative"}, {'D', "imperative"}, {'S', "subjunctive"},
                             {'O', "optative"},   {'N', "infinitive"}, {'P', "participle"}};
const Names kDegree = {{'C', "comparative"}, {'S', "superlative"}};

// The name of `c` in `names`, "" for '-', nothing for a letter it lacks.
std::optional<std::string_view> SlotName(const Names& names, char c) {
  if (c == '-') return std::string_view();
  return NameOf(names, c);
}

// Reads a fixed-width code. "V-3AAI-S--" has the part "V-" and the slots "3AAI-S--", and becomes
// "verb, aorist active indicative, third person singular".
std::optional<std::string> DescribeMorphGnt(std::string_view code) {
  // Exactly ten characters leave eight after the part of speech, one for each entry of `slots`,
  // which keeps p[i] in range.
  if (code.size() != 10) return std::nullopt;
  std::optional<std::string_view> part;
  for (const auto& [written, name] : kMorphGntParts) {
    if (code.substr(0, 2) == written) part = name;
  }
  if (!part) return std::nullopt;
  const std::string_view p = code.substr(2);
  // The order is that of the letters in the code, and the indexes into `names` below rely on it: 0
  // is the person, 4 the case, 5 the number and 7 the degree.
  const std::vector<const Names*> slots = {&kPerson, &kMorphGntTense, &kMorphGntVoice, &kMorphGntMood,
                                           &kCase,   &kNumber,        &kGender,        &kDegree};
  std::vector<std::string_view> names;
  for (size_t i = 0; i < slots.size(); ++i) {
    const auto name = SlotName(*slots[i], p[i]);
    if (!name) return std::nullopt;
    names.push_back(*name);
  }
  const auto join = [](std::initializer_list<std::string_view> words) {
    std::string out;
    for (std::string_view word : words) {
      if (word.empty()) continue;
      if (!out.empty()) out += ' ';
      out += word;
    }
    return out;
  };
  // A finite verb has a person and a number, a declined word (a participle
  // too) a case, a number and a gender.
  const bool person = !names[0].empty();
  std::string out(*part);
  // The number is put with the person when there is one and otherwise with the case, so it is
  // never said twice. "N-----NSF-" has no person and gives "noun, nominative singular feminine".
  // Groups left empty add no comma.
  for (const std::string& group : {join({names[1], names[2], names[3]}), join({names[0], person ? names[5] : ""}),
                                   join({names[4], person ? "" : names[5], names[6]}), std::string(names[7])}) {
    if (!group.empty()) out += ", " + group;
  }
  return out;
}

// ---- Open Scriptures Hebrew Bible: "HC/Vqw3ms" ----

const Names kHebrewStem = {{'q', "qal"},       {'N', "niphal"},     {'p', "piel"},      {'P', "pual"},
                           {'h', "hiphil"},    {'H', "hophal"},     {'t', "hithpael"},  {'o', "polel"},
                           {'O', "polal"},     {'r', "hithpolel"},  {'m', "poel"},      {'M', "poal"},
                           {'k', "palel"},     {'K', "pulal"},      {'Q', "qal passive"}, {'l', "pilpel"},
                           {'L', "polpal"},    {'f', "hithpalpel"}, {'D', "nithpael"},  {'j', "pealal"},
                           {'i', "pilel"},     {'u', "hothpaal"},   {'c', "tiphil"},    {'v', "hishtaphel"},
                           {'w', "nithpalel"}, {'y', "nithpoel"},   {'z', "hithpoel"}};
// Aramaic needs its own table because the same letter names another stem: 'q' is peal here and qal
// in Hebrew, 'h' is haphel here and hiphil there.
const Names kAramaicStem = {{'q', "peal"},      {'Q', "peil"},       {'u', "hithpeel"},  {'p', "pael"},
                            {'P', "ithpaal"},   {'M', "hithpaal"},   {'a', "aphel"},     {'h', "haphel"},
                            {'s', "saphel"},    {'e', "shaphel"},    {'H', "hophal"},    {'i', "ithpeel"},
                            {'t', "hishtaphel"}, {'v', "ishtaphel"}, {'w', "hithaphel"}, {'o', "polel"},
                            {'z', "ithpoel"},   {'r', "hithpolel"},  {'f', "hithpalpel"}, {'b', "hephal"},
                            {'c', "tiphel"},    {'m', "poel"},       {'l', "palpel"},    {'L', "ithpalpel"},
                            {'O', "ithpolel"},  {'G', "ittaphal"}};
const Names kHebrewConjugation = {{'p', "perfect"},
                                  {'q', "sequential perfect"},
                                  {'i', "imperfect"},
                                  {'w', "sequential imperfect"},
                                  {'h', "cohortative"},
                                  {'j', "jussive"},
                                  {'v', "imperative"},
                                  {'r', "participle active"},
                                  {'s', "participle passive"},
                                  {'a', "infinitive absolute"},
                                  {'c', "infinitive construct"}};
const Names kHebrewPerson = {{'1', "first person"}, {'2', "second person"}, {'3', "third person"}, {'x', ""}};
const Names kHebrewGender = {{'m', "masculine"}, {'f', "feminine"}, {'b', "masculine and feminine"},
                             {'c', "common"},    {'x', ""}};
const Names kHebrewNumber = {{'s', "singular"}, {'p', "plural"}, {'d', "dual"}, {'x', ""}};
const Names kHebrewState = {{'a', "absolute"}, {'c', "construct"}, {'d', "determined"}};
const Names kAdjectiveType = {{'a', "adjective"}, {'c', "cardinal number"}, {'g', "gentilic adjective"},
                              {'o', "ordinal number"}};
const Names kNounType = {{'c', "noun"}, {'g', "gentilic noun"}, {'p', "proper noun"}, {'x', "noun"}};
const Names kProperNounKind = {{'m', "masculine"}, {'f', "feminine"}, {'l', "location"}, {'t', "title"}};
const Names kPronounType = {{'d', "demonstrative pronoun"}, {'f', "indefinite pronoun"},
                            {'i', "interrogative pronoun"}, {'p', "personal pronoun"}, {'r', "relative pronoun"}};
const Names kSuffixType = {{'d', "directional he"}, {'h', "paragogic he"}, {'n', "paragogic nun"},
                           {'p', "pronominal suffix"}};
const Names kParticleType = {{'a', "particle of affirmation"}, {'d', "definite article"},
                             {'e', "particle of exhortation"}, {'i', "interrogative particle"},
                             {'j', "interjection"},            {'m', "demonstrative particle"},
                             {'n', "negative particle"},       {'o', "direct object marker"},
                             {'r', "relative particle"}};

// Describes one piece between slashes, without its language letter. The first letter selects the
// part of speech, `typed` then consumes a subtype letter, and `slots` reads what is left. Any
// letter that does not fit rejects the piece. `aramaic` matters only for the verb stems.
std::optional<std::string> DescribeHebrewMorpheme(std::string_view m, bool aramaic) {
  if (m.empty()) return std::nullopt;
  const char part = m[0];
  std::string_view rest = m.substr(1);
  std::string out;
  // Appends the subtype's name and removes its letter from `rest`, so a later test of `rest` sees
  // only what follows.
  const auto typed = [&](const Names& types) -> bool {
    if (rest.empty()) return false;
    const auto name = NameOf(types, rest[0]);
    if (!name) return false;
    out += *name;
    rest.remove_prefix(1);
    return true;
  };
  // The rest read slot by slot from `tables`, after ", ".
  const auto slots = [&](const std::vector<const Names*>& tables) -> bool {
    // Parsing may be missing altogether, but once begun it needs one letter per table: "Nc" and
    // "Ncmsa" are read, "Ncm" is refused.
    if (rest.empty()) return true;
    std::string words;
    if (!AppendNames(words, rest, tables)) return false;
    if (!words.empty()) out += ", " + words;
    return true;
  };
  switch (part) {
    case 'C':
      return rest.empty() ? std::optional<std::string>("conjunction") : std::nullopt;
    case 'D':
      return rest.empty() ? std::optional<std::string>("adverb") : std::nullopt;
    case 'R':
      if (rest.empty()) return "preposition";
      return rest == "d" ? std::optional<std::string>("preposition with definite article") : std::nullopt;
    case 'T':
      // `typed` must run first: it fills `out` and takes its letter off before rest.empty() is
      // asked.
      return typed(kParticleType) && rest.empty() ? std::optional<std::string>(out) : std::nullopt;
    case 'A':
      if (!typed(kAdjectiveType)) return std::nullopt;
      return slots({&kHebrewGender, &kHebrewNumber, &kHebrewState}) ? std::optional<std::string>(out) : std::nullopt;
    case 'N':
      if (!typed(kNounType)) return std::nullopt;
      // Compares with the wording in kNounType, so the two must be changed together. A proper noun
      // takes at most one more letter, its kind: "Npl" gives "proper noun, location".
      if (out == "proper noun") {
        if (rest.empty()) return out;
        const auto kind = rest.size() == 1 ? NameOf(kProperNounKind, rest[0]) : std::nullopt;
        return kind ? std::optional<std::string>(out + ", " + std::string(*kind)) : std::nullopt;
      }
      return slots({&kHebrewGender, &kHebrewNumber, &kHebrewState}) ? std::optional<std::string>(out) : std::nullopt;
    case 'P':
      if (!typed(kPronounType)) return std::nullopt;
      // Three letters start with a person ("Pp3ms"), two are gender and number alone.
      if (rest.size() == 3) return slots({&kHebrewPerson, &kHebrewGender, &kHebrewNumber}) ? std::optional<std::string>(out) : std::nullopt;
      return slots({&kHebrewGender, &kHebrewNumber}) ? std::optional<std::string>(out) : std::nullopt;
    case 'S':
      if (!typed(kSuffixType)) return std::nullopt;
      return slots({&kHebrewPerson, &kHebrewGender, &kHebrewNumber}) ? std::optional<std::string>(out) : std::nullopt;
    case 'V': {
      if (rest.size() < 2) return std::nullopt;
      const auto stem = NameOf(aramaic ? kAramaicStem : kHebrewStem, rest[0]);
      const auto conjugation = NameOf(kHebrewConjugation, rest[1]);
      if (!stem || !conjugation) return std::nullopt;
      out = "verb, " + std::string(*stem) + " " + std::string(*conjugation);
      rest.remove_prefix(2);
      if (rest.empty()) return out;
      // Three letters may be person, gender and number ("3ms") or gender, number and state
      // ("msa"), so the first one decides. A gender letter means the second form: "Vqrmsa" gives
      // "verb, qal participle active, masculine singular absolute". An 'x' counts as an unstated
      // person.
      if (rest.size() == 3 && rest[0] != 'm' && rest[0] != 'f' && rest[0] != 'b' && rest[0] != 'c') {
        return slots({&kHebrewPerson, &kHebrewGender, &kHebrewNumber}) ? std::optional<std::string>(out) : std::nullopt;
      }
      return slots({&kHebrewGender, &kHebrewNumber, &kHebrewState}) ? std::optional<std::string>(out) : std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

// The language letter stands once, before the first piece, and holds for the whole word.
// "HC/Vqw3ms" becomes "conjunction + verb, qal sequential imperfect, third person masculine
// singular".
std::optional<std::string> DescribeOshb(std::string_view code) {
  if (code.size() < 2 || (code[0] != 'H' && code[0] != 'A')) return std::nullopt;
  const bool aramaic = code[0] == 'A';
  std::string out;
  for (std::string_view morpheme : SplitAt(code.substr(1), '/')) {
    const auto described = DescribeHebrewMorpheme(morpheme, aramaic);
    // One unreadable piece, an empty one between slashes included, rejects the whole word, so no
    // partial description is given.
    if (!described) return std::nullopt;
    if (!out.empty()) out += " + ";
    out += *described;
  }
  if (aramaic) out += " (Aramaic)";
  return out;
}

std::string DescribeOne(std::string_view code) {
  // Only the first colon separates the scheme. Without one, `scheme` stays empty and the whole
  // code is tried.
  const size_t colon = code.find(':');
  std::string_view scheme;
  std::string_view bare = code;
  if (colon != std::string_view::npos) {
    scheme = code.substr(0, colon);
    bare = code.substr(colon + 1);
  }
  std::optional<std::string> described;
  // A named scheme is tried with its own reader alone, so a failure there does not fall through to
  // the others.
  if (scheme == "robinson" || scheme == "packard") {
    described = DescribeRobinson(bare);
  } else if (scheme == "oshm" || scheme == "oshb") {
    described = DescribeOshb(bare);
  } else if (scheme == "morphgnt") {
    described = DescribeMorphGnt(bare);
  } else if (scheme.empty()) {
    // The strictest form goes first. "V-2AAP-NSM" also has ten characters, but its 'N' falls in
    // the number slot, so MorphGNT's reader refuses it and Robinson's gives "verb, second aorist
    // active participle, nominative singular masculine". "ADV" starts like an Aramaic code, but
    // the adverb piece "DV" has a letter too many, so it reaches Robinson's word list.
    described = DescribeMorphGnt(bare);
    if (!described) described = DescribeOshb(bare);
    if (!described) described = DescribeRobinson(bare);
  }
  // Falls back to the full code, prefix included; an unknown scheme ends here too.
  return described ? *described : std::string(code);
}

}  // namespace

std::string DescribeMorphology(std::string_view codes) {
  std::string out;
  for (std::string_view code : SplitAt(codes, ' ')) {
    // Repeated, leading or trailing blanks yield empty parts, which must not add a "; ". Empty
    // input gives an empty string.
    if (code.empty()) continue;
    if (!out.empty()) out += "; ";
    out += DescribeOne(code);
  }
  return out;
}

}  // namespace vbl
