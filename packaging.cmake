# What `cmake --install` puts where, and the Debian package that cpack makes of it.
#
#   bin/vantic, bin/pagersim          the programs
#   bin/vantic-archive                configurations as text from the command line
#   bin/vantic-demo                   VANTIC against pagersim in a scratch folder
#   bin/vantic-setup                  a link to the installer in the distribution folder
#   libexec/vantic/                   the distribution the installer copies from: the installer
#                                     setup itself, and links to the programs, VANTIC.HLP and
#                                     the template VANTIC.FIL
#   share/vantic/                     VANTIC.HLP and the template VANTIC.FIL
#   share/man/man1/                   the manual pages, compressed
#   share/doc/vantic/                 README.md, architecture.md, user-guide.md, copyright,
#                                     changelog.gz
#
# The installer finds its distribution as the folder that holds it, so it lives there itself: a
# program that is not a user command, called "setup", belongs in a folder of the package's own
# under libexec/, not in a shared bin folder. The distribution's other files are links, so the
# package holds each file once.
include(GNUInstallDirs)

# The package's maintainer, in its control file, changelog and copyright file: a packager's
# DEBFULLNAME and DEBEMAIL when set, else the project's maintainers.
if(DEFINED ENV{DEBEMAIL} AND DEFINED ENV{DEBFULLNAME})
  set(vantic_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(vantic_default_maintainer
      "VANTIC maintainers <maintainers@users.noreply.c-seed-506cfd0b.example>")
endif()
set(VANTIC_MAINTAINER "${vantic_default_maintainer}"
    CACHE STRING "Maintainer of the Debian package: Name <address>")
# The date of the release the changelog's entry stands for (a fixed one, so that the same
# sources always give the same package).
set(VANTIC_RELEASE_DATE "Thu, 24 Dec 2026 12:00:00 +0000")

set(VANTIC_SHARE ${CMAKE_INSTALL_DATADIR}/vantic)
set(VANTIC_LIBEXEC ${CMAKE_INSTALL_LIBEXECDIR}/vantic)
install(TARGETS vantic pagersim vantic-archive RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS scripts/vantic-demo DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS setup RUNTIME DESTINATION ${VANTIC_LIBEXEC})
install(FILES help/VANTIC.HLP DESTINATION ${VANTIC_SHARE})
install(FILES scripts/demo-vantic.fil DESTINATION ${VANTIC_SHARE} RENAME VANTIC.FIL)
install(FILES README.md docs/architecture.md docs/user-guide.md
              ${CMAKE_BINARY_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages and the changelog, compressed at build time.
set(vantic_man_pages vantic pagersim vantic-setup vantic-archive vantic-demo)
set(vantic_compressed)
foreach(page IN LISTS vantic_man_pages)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/man/${page}.1 -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/packaging/gzip.cmake
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}.1 ${CMAKE_SOURCE_DIR}/packaging/gzip.cmake
    COMMENT "Manual page ${page}(1), compressed"
    VERBATIM)
  list(APPEND vantic_compressed ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(CPACK_PACKAGE_VERSION 2.0.0)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
configure_file(packaging/copyright ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_BINARY_DIR}/packaging/changelog -DOUT=${changelog}
          -P ${CMAKE_SOURCE_DIR}/packaging/gzip.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_SOURCE_DIR}/packaging/gzip.cmake
  COMMENT "Changelog, compressed"
  VERBATIM)
list(APPEND vantic_compressed ${changelog})
add_custom_target(vantic_compressed_docs ALL DEPENDS ${vantic_compressed})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Relative links, so that the tree can be moved (and cpack's staging tree works).
file(RELATIVE_PATH bin_from_lib /${VANTIC_LIBEXEC} /${CMAKE_INSTALL_BINDIR})
file(RELATIVE_PATH share_from_lib /${VANTIC_LIBEXEC} /${VANTIC_SHARE})
file(RELATIVE_PATH lib_from_bin /${CMAKE_INSTALL_BINDIR} /${VANTIC_LIBEXEC})
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  foreach(program vantic pagersim)
    file(CREATE_LINK ${bin_from_lib}/\${program} \${root}/${VANTIC_LIBEXEC}/\${program} SYMBOLIC)
  endforeach()
  foreach(data VANTIC.HLP VANTIC.FIL)
    file(CREATE_LINK ${share_from_lib}/\${data} \${root}/${VANTIC_LIBEXEC}/\${data} SYMBOLIC)
  endforeach()
  file(CREATE_LINK ${lib_from_bin}/setup \${root}/${CMAKE_INSTALL_BINDIR}/vantic-setup SYMBOLIC)
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantic)
set(CPACK_PACKAGE_CONTACT "${VANTIC_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming tool for Tessaraline Q7 POCSAG pagers")
# What a user browsing packages reads below the summary (which cpack puts first).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "VANTIC reads, edits and programs the configuration of Tessaraline Q7 radio
pagers through their programming interface box on a serial port or a USB
serial adapter. It runs full screen in a terminal, with a form for every
setting of the pager: its codes, receiver frequency, prompts, alerts,
passwords and features. It programs one pager or a run of pagers with
advancing codes, keeps configurations in archive files, puts the pager in
its service and test modes, and prints configurations.

The package also holds vantic-archive, which shows, compares, checks and
converts configurations as text and reads or programs a pager from the
command line; vantic-setup, which sets up a program folder with its
settings file; pagersim, a simulator of the interface box with a pager in
it; and vantic-demo, which runs VANTIC against the simulator.")
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
