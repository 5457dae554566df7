// Which message captions which component of which form when a language is
// applied. The forms walk their own rows and set each caption from the
// active language's message table.
//
// Captions that depend on a form's state are not rows here; the forms set
// them themselves: status panels (MainWindow panels 0..3 with 28, 29, 30, 32 and
// a value; TextWindow panel 2 with 54 or 55; NotesWindow panel 2 with 73 or 74), the
// Finder's wordListButton (149 while the word list shows, 148 while it is
// hidden), the Options tab browserNotesPage (82, " / ", 80), the file dialogs
// (titles 143 and 144, filters 31 + "|*.nts" and 114 + "|*.txt") and the
// progress and load-versions forms (43, 146, 111).
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vbl {

struct FormCaption {
  std::string_view form;       // form class, e.g. "MainWindow"
  std::string_view component;  // component name; empty for the form's own caption
  int item;                    // -1 for the component itself, k for its radio item k
  int message;                 // message number
};

// Every row, grouped by form. The view lives as long as the program.
std::span<const FormCaption> FormCaptions();

// The rows of one form, in table order.
std::vector<FormCaption> CaptionsOf(std::string_view form);

}  // namespace vbl
