# Run by CPack after it has made the .deb: takes out the postinst and postrm
# that CPack writes to call ldconfig whenever a package holds a shared object
# under /usr/lib. Ours are private plugins that the programs load by path
# (lib/verbalumen/), so ldconfig has nothing to do for them, and a postrm
# would keep a removed package in dpkg's "rc" state.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb -R ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
