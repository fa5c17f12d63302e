# What `cmake --install` puts where, and the Debian package that cpack makes of it.
#
#   bin/vantic, bin/pagersim          the programs
#   bin/vantic-archive                configurations as text from the command line
#   bin/vantic-setup                  a link to the installer in the distribution folder
#   share/vantic/                     the distribution the installer copies from: setup,
#                                     VANTIC.HLP, a template VANTIC.FIL, and links to the programs
#   share/man/man1/                   vantic(1), pagersim(1), vantic-setup(1), vantic-archive(1)
#   share/doc/vantic/                 README.md, architecture.md, user-guide.md
#
# The installer finds its distribution as the folder that holds it, so it lives there itself
# (a program called "setup" does not belong in a shared bin folder); the distribution's
# programs are links, so the package holds each program once.
include(GNUInstallDirs)

set(VANTIC_SHARE ${CMAKE_INSTALL_DATADIR}/vantic)
install(TARGETS vantic pagersim vantic-archive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS setup RUNTIME DESTINATION ${VANTIC_SHARE})
install(FILES help/VANTIC.HLP DESTINATION ${VANTIC_SHARE})
install(FILES scripts/demo-vantic.fil DESTINATION ${VANTIC_SHARE} RENAME VANTIC.FIL)
install(FILES man/vantic.1 man/pagersim.1 man/vantic-setup.1 man/vantic-archive.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md docs/architecture.md docs/user-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Relative links, so that the tree can be moved (and cpack's staging tree works).
file(RELATIVE_PATH bin_from_share /${VANTIC_SHARE} /${CMAKE_INSTALL_BINDIR})
file(RELATIVE_PATH share_from_bin /${CMAKE_INSTALL_BINDIR} /${VANTIC_SHARE})
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  foreach(program vantic pagersim)
    file(CREATE_LINK ${bin_from_share}/\${program} \${root}/${VANTIC_SHARE}/\${program} SYMBOLIC)
  endforeach()
  file(CREATE_LINK ${share_from_bin}/setup \${root}/${CMAKE_INSTALL_BINDIR}/vantic-setup SYMBOLIC)
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantic)
set(CPACK_PACKAGE_VERSION 2.0.0)
set(CPACK_PACKAGE_CONTACT "VANTIC developers <vantic@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "programming tool for Tessaraline Q7 POCSAG pagers")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "programming tool for Tessaraline Q7 POCSAG pagers
 VANTIC is a full-screen, keyboard-driven terminal program that reads a Tessaraline Q7
 pager's configuration through its programming interface box on a serial port, edits every
 setting on form screens, programs one pager or a run of pagers with advancing codes, keeps
 configurations in archive files, services the pager (test mode, tuned values) and prints.
 The package also holds the installer vantic-setup, the pager simulator pagersim and
 vantic-archive, which shows, compares, checks, edits, reads and programs configurations as
 text from the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
