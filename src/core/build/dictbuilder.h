// BuildDict writes a dictionary module (*.dat, kind "dict") from a topic
// table. Layout after the 364-byte header (offsets absolute, little-endian):
//   s1  topic names, each its bytes and one 0 byte, in source order (<= 99 bytes)
//   s2  int32 per topic: start of its article relative to s3
//   s3  the articles back to back, each an RTF document
// Sections 4 and 5 are empty and start at the end of the file.
//
// Source: one line per topic, tab-separated:
//   topic <TAB> article
// the article's line breaks written "\n". Each article becomes RTF the core's
// reader reads: the topic in bold, then one paragraph per line, lines that
// begin with blanks indented, the code page's upper half as \'hh.
#pragma once

#include "core/build/builtmodule.h"
#include "core/build/modulenames.h"
#include "core/build/sourcelines.h"
#include "core/build/textencoder.h"

namespace vbl {

constexpr size_t kMaxTopicLength = 99;

// Refuses, naming the line: a malformed line, an empty or too long topic, an
// unknown escape, and whatever `encoder` refuses. A topic name given twice is
// kept (the first is the one a look-up finds); `repeatedTopics` counts them.
struct BuiltDictionary {
  BuiltModule module;
  int repeatedTopics = 0;
};
BuiltDictionary BuildDict(const SourceLines& source, const ModuleNames& names, TextEncoder& encoder);

// The RTF of one article: `topic` in bold, then `lines`, all stored bytes
// (code page, or UTF-8).
std::string ArticleRtf(const std::string& topic, const std::vector<std::string>& lines,
                       TextEncoding encoding = TextEncoding::kCodePage);

// Appends stored `bytes` to RTF text: "\\", "{" and "}" escaped, the upper
// half of a code page written \'hh, UTF-8 characters beyond ASCII \uN?.
void AppendRtfText(std::string& out, std::string_view bytes, TextEncoding encoding = TextEncoding::kCodePage);

struct DictArticle {
  std::string topic;  // code-page bytes, 1 to kMaxTopicLength of them
  std::string rtf;    // the article, a whole RTF document
};
// The writing half of BuildDict: the module of `articles`, in their order,
// under `head` (its kind and names set). Throws VblError naming `fileName`
// for a module too large. REQUIRES: `articles` is not empty.
BuiltModule WriteDict(const std::vector<DictArticle>& articles, ModuleHeader head,
                      const std::string& fileName);

}  // namespace vbl
