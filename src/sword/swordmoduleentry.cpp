// The entry point of libvbl_sword.so, the one symbol it shows.
#include "sword/swordlibrary.h"

extern "C" __attribute__((visibility("default"))) vbl::SwordReader* vbl_open_sword_library(
    const std::filesystem::path* path) {
  return new vbl::SwordLibrary(path ? std::optional<std::filesystem::path>(*path) : std::nullopt);
}
