// IniFile is one settings file in the INI syntax ("[Section]" lines, then
// "Key=value" lines), read and written key by key the way the Windows
// private-profile functions do it:
//
// - section and key names compare case-insensitively (through a lower-case
//   table, ASCII unless the caller gives the code page's);
// - names and values are trimmed of surrounding blanks; the first section and
//   the first key of a name win;
// - a value reads as at most kMaxValueLength bytes, the bytes as stored;
// - every read looks at the file as it is now, and every write reaches the
//   file before it returns; lines the writer does not touch (comments, other
//   sections, unknown keys, line ends) stay as they were;
// - a missing file reads as empty and is created by the first write;
// - a file larger than kMaxFileSize is no settings file we wrote: it reads as
//   missing and is never rewritten (a write fails).
//
// The content is read once and kept while the file's identity, size and
// times stay the same, so reading many keys costs one read, and a change made
// by anyone else is still seen at the next read.
//
// A write replaces the file through a temporary file in the same directory
// that is renamed over it, so a crash or a full disk never leaves a truncated
// settings file behind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/error.h"

namespace vbl {

class IniFile final {
 public:
  // The longest value a read returns; longer values are cut (the reader's
  // buffer holds 1,024 bytes with the terminating zero).
  static constexpr size_t kMaxValueLength = 1023;
  static constexpr uint64_t kMaxFileSize = 4u << 20;

  // Opens nothing yet: the file is read at each read and written at each write.
  explicit IniFile(std::filesystem::path path);

  IniFile(const IniFile&) = delete;
  IniFile& operator=(const IniFile&) = delete;

  const std::filesystem::path& Path() const { return m_path; }

  // Why the file as it is now cannot be read (too large, a directory,
  // unreadable), or nothing when it can be or does not exist.
  std::optional<VblError> ReadProblem() const;

  // Sets how names are folded for comparison (e.g. CodePage::LowerTable(), so
  // that an 8-bit version abbreviation matches in either case).
  void SetLowerTable(const std::array<uint8_t, 256>& lower) { m_lower = lower; }

  // Returns the value of `key` in `section`, or `defaultValue` when the file,
  // the section or the key is missing or the file cannot be read. A key that
  // is present with an empty value reads as "".
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;

  // The value as an integer (see ParseInteger), or `defaultValue` when it is
  // missing or not a number.
  int32_t ReadInteger(std::string_view section, std::string_view key,
                      int32_t defaultValue) const;

  // The value as an integer: 0 is false, any other number true; `defaultValue`
  // when it is missing or not a number.
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

  // Sets `key` in `section` to `value`: the first matching key line is
  // replaced, or a new line goes after the section's last entry, or a new
  // section at the end of the file. A value stops at its first line break
  // (the rest could not be read back as part of it).
  // Throws VblError (kIo, reason "Unable to write to <file>: <why>") when the file
  // cannot be read, created or replaced; the file is then left unchanged.
  // Throws VblError (kInvalidArgument) for a section name that is empty or
  // holds "]" or a line break, and for a key that is empty, starts with "[" or
  // ";", or holds "=" or a line break: such names could not be read back.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  // Writes "1" for true and "0" for false.
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // True when `section` and `key` can be written (see WriteString).
  static bool IsValidSectionName(std::string_view section);
  static bool IsValidKeyName(std::string_view key);

  // Parses a settings integer: decimal with an optional sign, or, for a text
  // longer than two characters that begins with "0x" or "0X", hexadecimal of
  // up to 32 bits (0xFFFFFFFF is -1). Returns nothing for anything else,
  // including trailing characters and decimals outside the 32-bit range.
  static std::optional<int32_t> ParseInteger(std::string_view text);

  // While a ReadBatch of the file lives, its reads take the file as the
  // first of them found it: the file is looked at once for all of them (a
  // start reads some forty keys), not once per key. A write still goes to
  // the file at once, and the reads after it see it.
  class ReadBatch final {
   public:
    explicit ReadBatch(const IniFile& file) : m_file(file) { ++m_file.m_batches; }
    ~ReadBatch() {
      if (--m_file.m_batches == 0) m_file.m_batchRead = false;
    }
    ReadBatch(const ReadBatch&) = delete;
    ReadBatch& operator=(const ReadBatch&) = delete;

   private:
    const IniFile& m_file;
  };

 private:
  // The content as the file holds it now, or null when it is missing or
  // cannot be read; valid until the next read or write.
  const std::string* ReadContent() const;
  const std::string* ReadContentNow() const;
  std::string ReadForWrite() const;
  std::string_view FindValue(std::string_view content, std::string_view section,
                             std::string_view key, bool& found) const;
  bool NamesEqual(std::string_view a, std::string_view b) const;
  void ReplaceFile(const std::string& content) const;
  [[noreturn]] void ThrowUnableToWrite(std::string_view why) const;

  std::filesystem::path m_path;
  std::array<uint8_t, 256> m_lower{};

  // What was read last and the file's stat identity then.
  struct Snapshot {
    uint64_t device = 0, inode = 0, size = 0;
    int64_t modified = 0, changed = 0;  // nanoseconds
    bool operator==(const Snapshot&) const = default;
  };
  mutable std::optional<Snapshot> m_readAs;
  mutable std::string m_content;
  // Inside a ReadBatch, once the file was read: what ReadContentNow gave.
  mutable int m_batches = 0;
  mutable bool m_batchRead = false;
  mutable const std::string* m_batchContent = nullptr;
};

}  // namespace vbl
