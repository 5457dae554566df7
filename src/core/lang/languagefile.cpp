/*
 * Reads and writes language and recognition files as byte images in memory. Reading a language
 * file checks the header first, because its offsets are what bounds the sections;
 * ReadStringSection then cuts each range into strings, whose positions give the book or message
 * numbers. The functions that take a path load the bytes and pass the path along, so that errors
 * can name the file. Writing goes the other way: a blank header is laid down, and each offset is
 * filled in just before its section is appended.
 */
#include "core/lang/languagefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/base/error.h"
#include "core/base/files.h"

namespace vbl {
namespace {

constexpr size_t kShortNamesOffset = 24;
constexpr size_t kFullNamesOffset = 28;
constexpr size_t kMessagesOffset = 32;

void CheckStorable(std::string_view text, size_t capacity, const std::string& what) {
  if (text.size() > capacity) {
    throw VblError::InvalidArgument(what + " is " + std::to_string(text.size()) +
                                    " bytes long; at most " + std::to_string(capacity) +
                                    " fit");
  }
  // The 0 byte ends a string in the file, so one inside would split the string on reading and
  // shift the number of every entry after it.
  if (text.find('\0') != std::string_view::npos) {
    throw VblError::InvalidArgument(what + " holds a 0 byte");
  }
}

void AppendSection(std::string& out, const std::vector<std::string>& strings,
                   const std::string& what, size_t most) {
  if (strings.size() > most) {
    throw VblError::InvalidArgument(std::to_string(strings.size()) + " entries of " + what +
                                    " do not fit; at most " + std::to_string(most) + " do");
  }
  for (size_t i = 0; i < strings.size(); ++i) {
    CheckStorable(strings[i], kMaxSectionStringLength, what + " " + std::to_string(i));
    out += strings[i];
    // An empty string still takes its 0 byte, which keeps the later entries at their numbers.
    out += '\0';
  }
}

}  // namespace

std::vector<std::string> ReadStringSection(std::string_view bytes, size_t begin, size_t end) {
  std::vector<std::string> strings;
  size_t p = begin;
  while (p < end) {
    // For the bytes of "Gen", 0, "Ex", 0 the position runs 0, 4, 7 and two strings come out. The
    // window leaves out the 0 byte of a full 100-byte string, and the + 1 below skips it.
    const std::string_view window = bytes.substr(p, std::min(kMaxSectionStringLength, end - p));
    // Without a 0 byte find returns npos, and min falls back to the window's length.
    const size_t length = std::min(window.find('\0'), window.size());
    strings.emplace_back(window.substr(0, length));
    p += length + 1;
  }
  return strings;
}

LanguageHeader ParseLanguageHeader(std::string_view bytes, uint64_t fileSize,
                                   const std::string& fileName) {
  if (bytes.size() < kLanguageHeaderSize) {
    throw VblError::Corruption(fileName, "shorter than the 36-byte language file header");
  }
  LanguageHeader header;
  header.name = ReadCountedString(bytes, 0, kLanguageNameCapacity);
  const int64_t a = ReadLE32(bytes, kShortNamesOffset);
  const int64_t b = ReadLE32(bytes, kFullNamesOffset);
  const int64_t c = ReadLE32(bytes, kMessagesOffset);
  // The signed values are compared in 64 bits, so a negative offset fails the first test, and c is
  // cast to unsigned only once it is known to be at least 36.
  if (!(int64_t(kLanguageHeaderSize) <= a && a <= b && b <= c && uint64_t(c) <= fileSize)) {
    throw VblError::Corruption(fileName, "section offsets " + std::to_string(a) + ", " +
                                             std::to_string(b) + ", " + std::to_string(c) +
                                             " are not ascending inside the file (" +
                                             std::to_string(fileSize) + " bytes)");
  }
  // Needs the order check above, or end - begin could be negative and turn huge in the cast. A
  // book section may take 255 * 101 = 25755 bytes.
  const auto checkSection = [&](const char* what, int64_t begin, int64_t end, size_t most) {
    if (uint64_t(end - begin) > most) {
      throw VblError::Corruption(fileName, std::string(what) + " section of " +
                                               std::to_string(end - begin) +
                                               " bytes is longer than it can be (at most " +
                                               std::to_string(most) + ")");
    }
  };
  checkSection("short book names", a, b, kMaxBookSectionSize);
  checkSection("full book names", b, c, kMaxBookSectionSize);
  // The last section has no end offset, so the file size closes it; that is why the size is passed
  // apart from the bytes, which may be the header alone.
  checkSection("messages", c, int64_t(fileSize), kMaxMessageSectionSize);
  header.shortNamesStart = uint32_t(a);
  header.fullNamesStart = uint32_t(b);
  header.messagesStart = uint32_t(c);
  return header;
}

LanguageHeader ReadLanguageHeader(const std::filesystem::path& path) {
  std::string header;
  uint64_t size = 0;
  if (const int error = ReadFileStart(path, kLanguageHeaderSize, header, size)) {
    // ENOTDIR means that a parent in the path is no directory, so the file is missing just the
    // same.
    if (error == ENOENT || error == ENOTDIR) throw VblError::NotFound(path.string(), "no such language file");
    throw VblError::Io(path.string(), std::string("cannot open the language file: ") + std::strerror(error));
  }
  return ParseLanguageHeader(header, size, path.string());
}

LanguageFile ParseLanguageFile(std::string_view bytes, const std::string& fileName) {
  const LanguageHeader header = ParseLanguageHeader(bytes, bytes.size(), fileName);
  LanguageFile language;
  language.name = header.name;
  // Each start is also the end of the section before it; two equal offsets give an empty list.
  language.shortNames = ReadStringSection(bytes, header.shortNamesStart, header.fullNamesStart);
  language.fullNames = ReadStringSection(bytes, header.fullNamesStart, header.messagesStart);
  language.messages = ReadStringSection(bytes, header.messagesStart, bytes.size());
  return language;
}

LanguageFile ReadLanguageFile(const std::filesystem::path& path) {
  return ParseLanguageFile(ReadWholeFile(path, kMaxLanguageFileSize, "language file"), path.string());
}

std::vector<std::string> ReadShortNames(const std::filesystem::path& path) {
  const std::string bytes = ReadWholeFile(path, kMaxLanguageFileSize, "language file");
  // The header is checked in full, so a file with a bad message offset is refused even though only
  // its short names are wanted.
  const LanguageHeader header = ParseLanguageHeader(bytes, bytes.size(), path.string());
  return ReadStringSection(bytes, header.shortNamesStart, header.fullNamesStart);
}

std::vector<std::string> ReadRecognitionFile(const std::filesystem::path& path) {
  const std::string bytes = ReadWholeFile(path, kMaxRecognitionFileSize, "recognition list");
  return ReadStringSection(bytes, 0, bytes.size());
}

std::string LanguageFileBytes(const LanguageFile& language) {
  CheckStorable(language.name, kLanguageNameCapacity, "language name");
  std::string out(kLanguageHeaderSize, '\0');
  WriteCountedString(out, 0, language.name, kLanguageNameCapacity);
  // The offset is the size reached so far, so it must be written before its section is appended.
  // Short names start at 36; if they are "Gen" and "Ex" they take 4 + 3 bytes, and the full names
  // start at 43.
  WriteLE32(out, kShortNamesOffset, int32_t(out.size()));
  AppendSection(out, language.shortNames, "short book name", kMaxBookNames);
  WriteLE32(out, kFullNamesOffset, int32_t(out.size()));
  AppendSection(out, language.fullNames, "full book name", kMaxBookNames);
  WriteLE32(out, kMessagesOffset, int32_t(out.size()));
  AppendSection(out, language.messages, "message", kMaxMessages);
  return out;
}

std::string RecognitionFileBytes(const std::vector<std::string>& names) {
  std::string out;
  AppendSection(out, names, "book name", kMaxBookNames);
  return out;
}

}  // namespace vbl
