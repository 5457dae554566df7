# make package: a Debian package made by CPack from the install rules. Its
# library dependencies come from dpkg-shlibdeps; the packages it needs but
# does not link are named here: the Qt platform plugins (no window without
# them), the fonts the settings name (Liberation) and a proportional sans
# font for the interface (DejaVu). The Wayland plugin is recommended: on a
# Wayland desktop Qt looks for it first. The package is a SWORD front end,
# which is what libsword recommends; without saying so, installing it would
# pull in another front end (Xiphos) as well.
set(VBL_DEB_DOC ${CMAKE_INSTALL_DATADIR}/doc/verbalumen)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright DESTINATION ${VBL_DEB_DOC})
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/debian/changelog > ${CMAKE_BINARY_DIR}/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
  VERBATIM)
add_custom_target(vbl_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${VBL_DEB_DOC})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME verbalumen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Verbalumen developers <maintainers@verbalumen.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bible reader with versions side by side, search and notes")
set(CPACK_PACKAGE_DESCRIPTION
    "Verbalumen shows several Bible versions side by side in one window and keeps\n\
them on the same verse, even where their verse numbering differs. It searches\n\
with wildcards, excluded words and phrases, shows dictionaries and\n\
commentaries beside the text, keeps your own notes bound to verses, and copies\n\
and prints passages.\n\
.\n\
It comes with the King James Version, the World English Bible, the\n\
Reina-Valera 1909, Matthew Henry's Concise Commentary and Nave's Topical\n\
Bible, all in the public domain, and with vbl, a command-line tool that reads\n\
the same data and builds modules from plain text.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://verbalumen.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SQLite and libzip are loaded when a backup is read, so shlibdeps cannot
# see them: they are named here (Debian 12's packages of their sonames).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsqlite3-0, libzip4, qt6-qpa-plugins, qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng, fonts-dejavu-core, fonts-liberation, fonts-sil-gentiumplus, fonts-sil-ezra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_PROVIDES "sword-frontend")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/withoutldconfig.cmake)
include(CPack)
