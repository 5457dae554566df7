/*
 * Picks the abbreviation and title under which an imported module will be listed. The abbreviation
 * is settled first, because a title that is already taken gets the final abbreviation as its
 * suffix. Lengths are measured and clashes looked up in code-page bytes, while the results and
 * remarks go back to the caller as UTF-8. Splitting a name into words serves the short form, which
 * is used when the module's own abbreviation is too long.
 */
#include "core/import/importnames.h"

#include <cctype>

#include "core/base/error.h"
#include "core/base/shortquote.h"
#include "core/import/importencoder.h"

namespace vbl {
namespace {

constexpr size_t kLastWordLetters = 3;

bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// `name` split into words: at anything not a letter or digit, between letters
// and digits, and where a capital begins a word ("StrongsHebrew", "TDavid").
std::vector<std::string> WordsOf(const std::string& name) {
  std::vector<std::string> words;
  std::string word;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!IsAlnum(c)) {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
      continue;
    }
    if (!word.empty()) {
      const char before = word.back();
      const bool next_lower = i + 1 < name.size() && IsLower(name[i + 1]);
      // The last test cuts before the final capital of a run when a small letter follows: in
      // "TDavid" the cut falls at "D", giving "T" and "David". A change between letter and digit
      // cuts "RV1909" into "RV" and "1909".
      if (IsDigit(before) != IsDigit(c) || (IsLower(before) && IsUpper(c)) ||
          (IsUpper(before) && IsUpper(c) && next_lower)) {
        words.push_back(std::move(word));
        word.clear();
      }
    }
    word.push_back(c);
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

bool AllUpper(const std::string& word) {
  for (char c : word) {
    if (!IsUpper(c)) return false;
  }
  return true;
}

// UTF-8 `text` in `page`, close forms used, cut to `capacity` bytes.
std::string Fitted(const std::string& text, size_t capacity, const CodePage& page) {
  // The encoder works in code-page bytes by default, one byte for each character the page holds,
  // so the cut below cannot split such a character. Check is not called: a refused character just
  // drops out of the name.
  ImportEncoder encoder(page);
  std::string bytes = encoder.Encode(text, {});
  if (bytes.size() > capacity) bytes.resize(capacity);
  while (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
  return bytes;
}

std::string FileNameOf(const PresentModule& module) { return module.path.filename().string(); }

}  // namespace

std::string ShortFormOf(const std::string& name, size_t capacity) {
  const std::vector<std::string> words = WordsOf(name);
  // Starts at a value no index reaches, so a name made of numbers alone has no last word of
  // letters.
  size_t lastLetters = words.size();
  for (size_t i = 0; i < words.size(); ++i) {
    if (!IsDigit(words[i][0])) lastLetters = i;
  }
  // A single word has no initials to gather, so its first letters serve.
  if (words.size() < 2) return name.substr(0, capacity);
  std::string form;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (IsDigit(word[0])) {
      form += word.size() == 4 ? word.substr(2) : word;
    } else if (AllUpper(word)) {
      form += word;
    } else if (i == lastLetters) {
      form += word.substr(0, kLastWordLetters);
    } else {
      form += char(std::toupper(static_cast<unsigned char>(word[0])));
    }
  }
  // The parts are joined in full and cut at the end, so a long name loses its tail: "KJV1611Notes"
  // gives "KJV", "11" and "Not", of which five characters leave "KJV11".
  return form.substr(0, capacity);
}

ChosenNames ChooseImportNames(const SwordModuleInfo& info, const std::string& abbreviation,
                              const std::string& kindTag, const PresentModules& present, const CodePage& page) {
  ChosenNames chosen;
  std::string abbr;  // code-page bytes
  if (!abbreviation.empty()) {
    // The user's: refused below (NewModuleHead) when it does not fit.
    abbr = page.FromUtf8(abbreviation);
  } else {
    const std::string& source = info.abbreviation.empty() ? info.name : info.abbreviation;
    // The wide limit of 64 keeps the overlength visible to the test below. Fitting to the final
    // capacity at once would cut the name to its first letters and leave no words to shorten.
    abbr = Fitted(source, 64, page);
    if (abbr.size() > kAbbreviationCapacity) {
      const std::string cut = Fitted(ShortFormOf(page.ToUtf8(abbr), kAbbreviationCapacity), kAbbreviationCapacity, page);
      chosen.remarks.push_back("the abbreviation " + ShortQuote(source) + " is longer than " +
                               std::to_string(kAbbreviationCapacity) + " characters: shortened to " +
                               page.ToUtf8(cut));
      abbr = cut;
    }
    // Reached when the page could express nothing of the abbreviation, for instance one in a
    // script it lacks.
    if (abbr.empty()) abbr = Fitted(info.name, kAbbreviationCapacity, page);
  }
  if (const PresentModule* holder = present.WithAbbreviation(abbr, page)) {
    // One byte is kept free for the digit, so the numbered form still fits: a taken "StHeb"
    // becomes "StHe2", a taken "RV09" becomes "RV092". This applies to the user's own abbreviation
    // too.
    const std::string base = abbr.substr(0, std::min(abbr.size(), kAbbreviationCapacity - 1));
    std::string free;
    for (char digit = '2'; digit <= '9' && free.empty(); ++digit) {
      if (!present.WithAbbreviation(base + digit, page)) free = base + digit;
    }
    if (free.empty()) {
      throw VblError::InvalidArgument(info.name + ": the abbreviation " + page.ToUtf8(abbr) + " is taken by " +
                                      FileNameOf(*holder) + ", and so are its numbered forms: give one with --abbr");
    }
    chosen.remarks.push_back("the abbreviation " + page.ToUtf8(abbr) + " is taken by " + FileNameOf(*holder) +
                             ": imported as " + page.ToUtf8(free));
    abbr = free;
  }
  chosen.names.abbreviation = page.ToUtf8(abbr);

  std::string title = Fitted(info.description.empty() ? info.name : info.description, kTitleCapacity, page);
  if (title.empty()) title = Fitted(info.name, kTitleCapacity, page);
  if (const PresentModule* holder = present.WithTitle(kindTag, title, page)) {
    const std::string suffix = " (" + abbr + ")";
    // The title gives way to the suffix, which is kept whole. The inner min stops the unsigned
    // subtraction from wrapping if the suffix were longer than the capacity.
    std::string renamed = title.substr(0, kTitleCapacity - std::min(kTitleCapacity, suffix.size()));
    while (!renamed.empty() && renamed.back() == ' ') renamed.pop_back();
    renamed += suffix;
    // One renaming is tried; if that title is taken as well, the user has to choose another
    // abbreviation, which changes the suffix.
    if (present.WithTitle(kindTag, renamed, page)) {
      throw VblError::InvalidArgument(info.name + ": the title \"" + ShortQuote(page.ToUtf8(title)) + "\" is that of " +
                                      FileNameOf(*holder) + ", and \"" + page.ToUtf8(renamed) +
                                      "\" is taken as well: give another abbreviation with --abbr");
    }
    chosen.remarks.push_back("the title \"" + page.ToUtf8(title) + "\" is that of " + FileNameOf(*holder) +
                             ", which it would hide: imported as \"" + page.ToUtf8(renamed) + "\"");
    title = renamed;
  }
  chosen.names.title = page.ToUtf8(title);
  return chosen;
}

}  // namespace vbl
