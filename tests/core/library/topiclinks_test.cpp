/*
 * Checks that FindTopicLinks finds the topic names that follow "See" in an article, first in code
 * page text and then in UTF-8. Each link gives a start and length in the article and the index of
 * its topic, so a test can compare the words cut from the text with the topic's name.
 */
#include "core/library/topiclinks.h"

#include <gtest/gtest.h>

namespace vbl {
namespace {

TEST(TopicLinks, FindsTheTopicsNamedAfterSee) {
  const CodePage codePage;
  // PRIEST is also the beginning of PRIEST, HIGH, so the longer name has to be tried before the
  // text is cut at the comma.
  const std::vector<std::string> topics = {"NEBO",   "PRIEST", "PRIEST, HIGH", "SPEAKING, EVIL",
                                           "\xC9LAM", "GOD, FATHERHOOD OF"};
  struct Case {
    std::string text;
    std::vector<std::string> names;  // the linked names, in order
  };
  const std::vector<Case> cases = {
      {"\xBB See NEBO\n\xBB See PRIEST, HIGH", {"NEBO", "PRIEST, HIGH"}},
      {"See PRIEST, HIGH, and the Levites", {"PRIEST, HIGH"}},
      {"See PRIEST, LEVITE", {"PRIEST"}},         // cut at the comma
      {"See SPEAKING, EVIL. Ge 1:1", {"SPEAKING, EVIL"}},
      {"See also GOD, FATHERHOOD OF", {"GOD, FATHERHOOD OF"}},
      {"See \xC9LAM", {"\xC9LAM"}},               // an accented capital
      {"See R. V.) Ro 5:14", {}},                 // no topic of that name
      {"See titles of Ps 57", {}},
      {"See NEBOS", {}},                          // a name must match whole
      {"Overseer NEBO", {}},
      {"See", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<TopicLink> links = FindTopicLinks(c.text, topics, codePage);
    // The counts must agree before the loop, which uses the same index for both lists.
    ASSERT_EQ(links.size(), c.names.size());
    for (size_t i = 0; i < links.size(); ++i) {
      EXPECT_EQ(c.text.substr(size_t(links[i].start), size_t(links[i].length)), c.names[i]);
      EXPECT_EQ(topics[size_t(links[i].topic)], c.names[i]);
    }
  }
}

TEST(TopicLinks, Utf8TextNamesCapitalsOfEveryScript) {
  const CodePage codePage;
  // The Greek and accented capitals take more than one byte each, so they cannot be recognised
  // byte by byte.
  const std::vector<std::string> topics = {"ΛΟΓΟΣ", "ÉLAM", "ἈΒΡΑΑΜ, ΣΠΕΡΜΑ", "NEBO"};
  struct Case {
    std::string text;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"See ΛΟΓΟΣ and See ÉLAM", {"ΛΟΓΟΣ", "ÉLAM"}},
      {"λόγος. See λογος", {}},                   // small letters name no topic
      {"See ΛΟΓΟΣ, ÉLAM", {"ΛΟΓΟΣ"}},            // cut at the comma
      {"See also ἈΒΡΑΑΜ, ΣΠΕΡΜΑ.", {"ἈΒΡΑΑΜ, ΣΠΕΡΜΑ"}},
      {"See NEBOΣ", {}},                          // a name must match whole
      {"See NEBO", {"NEBO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The encoding has to be named here; the test above relies on the default.
    const std::vector<TopicLink> links = FindTopicLinks(c.text, topics, codePage, TextEncoding::kUtf8);
    ASSERT_EQ(links.size(), c.names.size());
    for (size_t i = 0; i < links.size(); ++i) {
      // Start and length count bytes, not letters, so they can be passed to substr as they are.
      EXPECT_EQ(c.text.substr(size_t(links[i].start), size_t(links[i].length)), c.names[i]);
      EXPECT_EQ(topics[size_t(links[i].topic)], c.names[i]);
    }
  }
}

}  // namespace
}  // namespace vbl
