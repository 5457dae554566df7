// The message table: every message number the program uses, what it is for,
// and its English text. Language files carry the texts a user sees; this table
// is the single list from which the English language file is built and
// against which every form looks up its captions.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vbl {

// Message numbers run from 0 to kMessageCount - 1 without gaps, so entry n of
// a language file's message section is message n.
constexpr int kMessageCount = 433;

struct MessageEntry {
  int number;
  std::string_view role;     // where the program shows it
  std::string_view english;  // English default (code page bytes, plain ASCII)
};

// All entries, ordered by number: MessageTable()[n].number == n. The view
// lives as long as the program.
std::span<const MessageEntry> MessageTable();

// The English texts of all messages in number order, ready to be written as
// the message section of a language file.
std::vector<std::string> EnglishMessages();

}  // namespace vbl
