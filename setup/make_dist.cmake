# Fills the distribution folder: every file of DIST_FILES, and those of DIST_OPTIONAL that
# exist. Modes and times are kept, so an unchanged file is not copied again.
file(MAKE_DIRECTORY ${DIST_DIR})
file(COPY ${DIST_FILES} DESTINATION ${DIST_DIR})
foreach(optional IN LISTS DIST_OPTIONAL)
  if(EXISTS ${optional})
    file(COPY ${optional} DESTINATION ${DIST_DIR})
  endif()
endforeach()
