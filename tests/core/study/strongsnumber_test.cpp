/*
 * Checks that Strong's numbers written with leading zeros, a small letter or several to a string
 * are read as one canonical number and one numeric key.
 */
#include "core/study/strongsnumber.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

TEST(StrongsNumber, WrittenFormsMeanOneNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"G26", "G26"}, {"G0026", "G26"}, {"g26", "G26"}, {"H430", "H430"}, {"h0430", "H430"},
      {"H0", "H0"},   {"H1234a", "H1234a"}, {"G", ""}, {"X26", ""}, {"G26x5", ""}, {"love", ""}, {"", ""},
  };
  for (const auto& [written, canonical] : cases) {
    EXPECT_EQ(CanonicalStrongsNumber(written).value_or(""), canonical) << written;
  }
  EXPECT_TRUE(HoldsStrongsNumber("G3588 G0026", "G26"));
  // One key for every written form, apart for Greek and Hebrew.
  for (const char* same : {"G26", "g0026", "G26a"}) EXPECT_EQ(StrongsNumberKey(same), 52u) << same;
  // The key is twice the number, plus one for H: G26 gives 52 and H430 gives 861.
  EXPECT_EQ(StrongsNumberKey("H430"), 861u);
  EXPECT_EQ(StrongsNumberKey("love"), std::nullopt);
  EXPECT_FALSE(HoldsStrongsNumber("G260 G2", "G26"));
}

}  // namespace
}  // namespace vbl
