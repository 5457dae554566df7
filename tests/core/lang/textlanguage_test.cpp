/*
 * Checks the language code GuessTextLanguage gives for sample verses: Greek, Hebrew and Russian
 * have scripts of their own, while English, Spanish, German and French share Latin letters and
 * must be told apart by their words.
 */
#include "core/lang/textlanguage.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

TEST(GuessTextLanguage, TellsTheLanguageByScriptOrByItsShortWords) {
  // Words of no known language and an empty list both give an empty code.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"In the beginning God created the heaven and the earth.", "And the earth was without form, and void"}, "en"},
      {{"EN el principio crió Dios los cielos y la tierra.", "Y la tierra estaba desadornada y vacía"}, "es"},
      {{"Am Anfang schuf Gott Himmel und Erde.", "Und die Erde war wüst und leer"}, "de"},
      {{"Au commencement, Dieu créa les cieux et la terre.", "La terre était informe et vide"}, "fr"},
      {{"Ἐν ἀρχῇ ἦν ὁ λόγος, καὶ ὁ λόγος ἦν πρὸς τὸν θεόν"}, "el"},
      {{"בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ"}, "he"},
      {{"В начале сотворил Бог небо и землю."}, "ru"},
      {{"Xyzzy plugh frobnicate quux."}, ""},
      {{}, ""},
  };
  for (const auto& [texts, language] : cases) {
    // An empty list has no front().
    EXPECT_EQ(GuessTextLanguage(texts), language) << (texts.empty() ? std::string("(none)") : texts.front());
  }
}

}  // namespace
}  // namespace vbl
