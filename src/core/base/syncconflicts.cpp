/*
 * Recognises conflict copies by name alone: the file's stem and extension are taken off both ends,
 * and what is left must be the mark, a time and a device. The folder scan applies that test first
 * and only then asks whether the entry is a regular file.
 */
#include "core/base/syncconflicts.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vbl {
namespace {

constexpr std::string_view kConflictMark = ".sync-conflict-";

bool Digits(std::string_view text, size_t count) {
  return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool IsSyncConflictCopyOf(std::string_view copyName, std::string_view fileName) {
  const size_t dot = fileName.rfind('.');
  // A leading dot starts no extension, so ".profile" is all stem.
  const std::string_view stem = dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
  const std::string_view extension = stem.size() == fileName.size() ? std::string_view() : fileName.substr(stem.size());
  // Keeps stem and extension from overlapping in the copy's name, so the length computed below
  // cannot wrap: for "notes.nts" the name needs more than 5 + 15 + 4 = 24 bytes.
  if (copyName.size() <= stem.size() + kConflictMark.size() + extension.size()) return false;
  if (!copyName.starts_with(stem) || !copyName.ends_with(extension)) return false;
  std::string_view rest = copyName.substr(stem.size(), copyName.size() - stem.size() - extension.size());
  if (!rest.starts_with(kConflictMark)) return false;
  rest.remove_prefix(kConflictMark.size());
  // YYYYMMDD-HHMMSS-DEVICE
  if (rest.size() < 17 || !Digits(rest.substr(0, 8), 8) || rest[8] != '-' || !Digits(rest.substr(9, 6), 6) ||
      rest[15] != '-') {
    return false;
  }
  // Not empty, since at least 17 bytes are left here.
  const std::string_view device = rest.substr(16);
  return std::all_of(device.begin(), device.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::vector<std::filesystem::path> SyncConflictCopiesOf(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> copies;
  const std::string name = file.filename().string();
  std::error_code ec;
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  // A failed step ends the scan but keeps the copies found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsSyncConflictCopyOf(it->path().filename().string(), name) && it->is_regular_file(ec)) {
      copies.push_back(it->path());
    }
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace vbl
