// The entry point of the SWORD importer module (libvbl_swordimport.so): the
// whole `vbl import sword` command, with libsword behind it. vbl loads the
// module for that command only, so that no other command pays for starting
// libsword and the libraries it pulls in (ICU, CLucene, curl). Plain C types:
// the module is looked up by name with dlsym.
#pragma once

extern "C" {

// Runs `import sword` with the arguments after the command name (UTF-8),
// printing as the command does; returns its exit status.
using VblImportSwordFunction = int (*)(int argc, const char* const* argv);
constexpr const char* kVblImportSwordSymbol = "vbl_import_sword";
}
