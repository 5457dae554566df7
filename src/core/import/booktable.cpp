#include "core/import/booktable.h"

#include <array>

namespace vbl {
namespace {

// Never reorder: the numbers are stored in every map and module made with
// them. New books go at the end.
constexpr std::array<std::string_view, 90> kBooks = {
    // 1-39: the Old Testament
    "Gen", "Exod", "Lev", "Num", "Deut", "Josh", "Judg", "Ruth", "1Sam", "2Sam", "1Kgs", "2Kgs",
    "1Chr", "2Chr", "Ezra", "Neh", "Esth", "Job", "Ps", "Prov", "Eccl", "Song", "Isa", "Jer", "Lam",
    "Ezek", "Dan", "Hos", "Joel", "Amos", "Obad", "Jonah", "Mic", "Nah", "Hab", "Zeph", "Hag",
    "Zech", "Mal",
    // 40-66: the New Testament
    "Matt", "Mark", "Luke", "John", "Acts", "Rom", "1Cor", "2Cor", "Gal", "Eph", "Phil", "Col",
    "1Thess", "2Thess", "1Tim", "2Tim", "Titus", "Phlm", "Heb", "Jas", "1Pet", "2Pet", "1John",
    "2John", "3John", "Jude", "Rev",
    // 67-83: the deuterocanon of NRSVA (verses1.map)
    "Tob", "Jdt", "EsthGr", "Wis", "Sir", "Bar", "PrAzar", "Sus", "Bel", "1Macc", "2Macc", "1Esd",
    "PrMan", "AddPs", "3Macc", "2Esd", "4Macc",
    // 84-90: the books only other versifications hold (KJVA, LXX, Luther,
    // Orthodox, Synodal, Vulgate)
    "AddEsth", "EpJer", "AddDan", "PssSol", "1En", "Odes", "EpLao"};

}  // namespace

int TableBookCount() { return int(kBooks.size()); }

std::optional<int> TableBookNumber(std::string_view osisName) {
  for (size_t i = 0; i < kBooks.size(); ++i) {
    if (kBooks[i] == osisName) return int(i) + 1;
  }
  return std::nullopt;
}

std::string_view TableBookName(int number) { return kBooks[size_t(number - 1)]; }

}  // namespace vbl
