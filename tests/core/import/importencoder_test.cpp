/*
 * Checks how imported UTF-8 text is fitted to a code page: close forms are written and counted,
 * while characters with none are gathered until Check refuses them together.
 */
#include "core/import/importencoder.h"

#include <gtest/gtest.h>

#include "core/base/error.h"

namespace vbl {
namespace {

TEST(ImportEncoder, WritesCloseFormsAndCountsThem) {
  const CodePage cp1252(1252), cp1251(1251);
  ImportEncoder western(cp1252);
  EXPECT_EQ(western.Encode("\xE2\x86\x92 caf\xC3\xA9 \xE2\x80\x99", "x"), "-> caf\xE9 \x92");
  EXPECT_EQ(western.ReplacedCount(), 1u);  // only the arrow: 1252 has é and ’
  ImportEncoder cyrillic(cp1251);
  EXPECT_EQ(cyrillic.Encode("caf\xC3\xA9", "x"), "cafe");
  EXPECT_EQ(cyrillic.ReplacedCount(), 1u);
  // Replaced characters alone are no reason to refuse.
  EXPECT_NO_THROW(cyrillic.Check("m"));
}

TEST(ImportEncoder, RefusesGreekNamingTheCountThePlacesAndAPageThatHoldsIt) {
  const CodePage cp1252(1252);
  ImportEncoder encoder(cp1252);
  // Encode does not throw here; it notes the place and carries on, so that one error can report
  // the total.
  encoder.Encode("\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82", "John 1:1");  // λόγος
  encoder.Encode("ok", "John 1:2");
  EXPECT_EQ(encoder.RefusedCount(), 5u);
  try {
    encoder.Check("GrkTest");
    FAIL() << "no refusal";
  } catch (const VblError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("GrkTest: 5 characters are not in code page 1252"), std::string::npos) << what;
    EXPECT_NE(what.find("John 1:1 (U+03BB"), std::string::npos) << what;
    EXPECT_NE(what.find("code page 1253 would hold them"), std::string::npos) << what;
  }
  EXPECT_EQ(CodePageHolding({0x05D0}), 1255);  // Hebrew alef
  // No single page holds both Greek and Hebrew, and 0 says so.
  EXPECT_EQ(CodePageHolding({0x03BB, 0x05D0}), 0);
}

}  // namespace
}  // namespace vbl
